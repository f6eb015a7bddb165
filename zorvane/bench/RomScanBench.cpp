// One ROM folder of 10,000 files: the first scan (listing, extension pattern, names, sort and the
// cache write, or with the write left to idle time as in the running program), the reload from
// its cache and the cache write alone (over the file, as a rescan writes it, and as the first
// file of the folder; also through libyaml's emitter, and its two parts: the text, and the
// replace, unsynced as the cache's and durable as a setting's), each against a bare readdir of the
// same folder, the floor of any listing
// ("x_floor"), and the cache's two against a readdir with a stat of every entry, the least a
// listing that tells files from folders costs ("x_stat_floor"); and the listing's two costs per
// name, display names and collation keys. A ratio is the best run divided by the
// floor's best run; "bytes_per_game" is the heap a loaded game item costs; "ns_per_name" is the
// best run over the names.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <giomm/init.h>
#include <glib.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameFolderCache.h"
#include "Data/GameList/GameFolderCacheWriter.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameList/RomScanner.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "Data/Utility.h"
#include "libquillory/DataInterface.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 10000;

// The configuration folder with the ROM folder "roms" inside, made once for the run.
const std::string& work_folder() {
  static const std::string* folder = [] {
    Gio::init();
    gchar* made = g_dir_make_tmp("zorvane-romscan-XXXXXX", nullptr);
    auto* path = new std::string(made);
    g_free(made);
    fs::create_directories(*path + "/roms");
    const char* regions[] = {"(USA)", "(Europe)", "(Japan) [b1]", "(USA, Europe) (Rev 1)"};
    const char* extensions[] = {"zip", "7z", "ZIP", "txt"};
    for (int i = 0; i < kFiles; ++i) {
      char name[128];
      std::snprintf(name, sizeof name, "%s/roms/%04d - Game_Title_%d %s.%s", path->c_str(), i % 700,
                    i, regions[i % 4], extensions[(i / 4) % 4]);
      std::ofstream{name};
    }
    Data::Provider::shutdown(*path);
    std::atexit([] { fs::remove_all(work_folder()); });
    return path;
  }();
  return *folder;
}

std::shared_ptr<Platform> make_platform() {
  auto platform = Platform::create();
  platform->set_name(std::string("Bench"));
  platform->set_id("bench");
  platform->set_rom_folder_root(work_folder() + "/roms");
  platform->set_rom_file_extensions(std::string("zip, 7z"));
  return platform;
}

std::size_t readdir_floor() {
  std::vector<std::string> names;
  DIR* dir = opendir((work_folder() + "/roms").c_str());
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  closedir(dir);
  return names.size();
}

template <class Work>
double best_seconds(Work work, int runs = 7) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

std::size_t readdir_stat_floor() {
  const std::string folder = work_folder() + "/roms";
  std::size_t files = 0;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) ++files;
  }
  closedir(dir);
  return files;
}

double stat_floor_seconds() {
  static const double floor =
      best_seconds([] { benchmark::DoNotOptimize(readdir_stat_floor()); }, 21);
  return floor;
}

double floor_seconds() {
  static const double floor = best_seconds([] { benchmark::DoNotOptimize(readdir_floor()); }, 21);
  return floor;
}

void remove_cache() { fs::remove_all(work_folder() + "/GameListCache"); }

void BM_ReaddirFloor(benchmark::State& state) {
  work_folder();
  for (auto _ : state) benchmark::DoNotOptimize(readdir_floor());
}

void BM_ReaddirStatFloor(benchmark::State& state) {
  work_folder();
  for (auto _ : state) benchmark::DoNotOptimize(readdir_stat_floor());
}

void BM_FirstScan(benchmark::State& state) {
  const double floor = floor_seconds();
  double best = 1e9;
  std::size_t games = 0;
  for (auto _ : state) {
    state.PauseTiming();
    remove_cache();
    auto platform = make_platform();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    games = platform->get_root_folder()->child_count();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    platform.reset();
    state.ResumeTiming();
  }
  state.counters["games"] = static_cast<double>(games);
  state.counters["x_floor"] = best / floor;
}

// As the browser enters a platform: the cache file is left to idle time, outside the measure.
void BM_FirstScanCacheLater(benchmark::State& state) {
  const double floor = floor_seconds();
  std::vector<Data::GameList::GameFolderCacheWriter::Step> steps;
  Data::GameList::GameFolderCacheWriter::set_scheduler(
      [&](Data::GameList::GameFolderCacheWriter::Step step) { steps.push_back(std::move(step)); });
  double best = 1e9;
  for (auto _ : state) {
    state.PauseTiming();
    remove_cache();
    auto platform = make_platform();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(platform->get_root_folder()->child_count());
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    for (auto& step : steps)
      while (step()) {
      }
    steps.clear();
    platform.reset();
    state.ResumeTiming();
  }
  Data::GameList::GameFolderCacheWriter::set_scheduler(nullptr);
  state.counters["x_floor"] = best / floor;
}

// The file names of the folder, as the listing sees them.
const std::vector<std::string>& file_names() {
  static const auto* names = [] {
    auto* found = new std::vector<std::string>();
    DIR* dir = opendir((work_folder() + "/roms").c_str());
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') found->emplace_back(entry->d_name);
    closedir(dir);
    return found;
  }();
  return *names;
}

void BM_DisplayNames(benchmark::State& state) {
  const auto& names = file_names();
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& name : names)
      benchmark::DoNotOptimize(Data::GameList::RomScanner::display_name(name));
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["ns_per_name"] = best * 1e9 / static_cast<double>(names.size());
}

void BM_CollationKeys(benchmark::State& state) {
  std::vector<std::string> shown;
  for (const auto& name : file_names())
    shown.push_back(Data::GameList::RomScanner::display_name(name));
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const Utility::CollationKeys key_of;
    for (const auto& name : shown) benchmark::DoNotOptimize(key_of(name.c_str()));
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["ns_per_name"] = best * 1e9 / static_cast<double>(shown.size());
}

// The listing alone (pattern, names, sort), without nodes and without the cache write.
void BM_ListOnly(benchmark::State& state) {
  const double floor = floor_seconds();
  Data::GameList::RomScanner scanner("zip, 7z");
  double best = 1e9;
  for (auto _ : state) {
    Data::GameList::RomScanner::Listing listing;
    const auto start = std::chrono::steady_clock::now();
    scanner.list(work_folder() + "/roms", listing);
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(listing);
  }
  state.counters["x_floor"] = best / floor;
}

void BM_CacheReload(benchmark::State& state) {
  const double floor = floor_seconds();
  remove_cache();
  make_platform()->get_root_folder()->child_count();
  double best = 1e9;
  double bytes_per_game = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto platform = make_platform();
    auto provider = platform->get_provider();
    const std::size_t heap_before = mallinfo2().uordblks;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const std::size_t games = platform->get_root_folder()->child_count();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    // What stays after the load is the tree: the root folder and its games.
    bytes_per_game = static_cast<double>(mallinfo2().uordblks - heap_before) /
                     static_cast<double>(std::max<std::size_t>(games, 1));
    platform.reset();
    state.ResumeTiming();
  }
  state.counters["x_floor"] = best / floor;
  state.counters["x_stat_floor"] = best / stat_floor_seconds();
  state.counters["bytes_per_game"] = bytes_per_game;
}

// The file a scan writes, from the loaded folder: over the file, as a rescan writes it (range 0),
// and as the write after a first start, where the folder has no file yet (range 1). Neither waits
// for the disk: the cache is replaced unsynced.
void BM_CacheWrite(benchmark::State& state) {
  const double floor = floor_seconds();
  remove_cache();
  auto platform = make_platform();
  auto root = platform->get_root_folder();
  root->child_count();
  const bool first = state.range(0) == 1;
  const std::string file = work_folder() + "/" + *root->get_cache_folder() + "/" +
                           Data::GameList::GameFolderCache::FILE_NAME;
  double best = 1e9;
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      fs::remove(file);
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    root->update_cache();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["x_floor"] = best / floor;
  state.counters["x_stat_floor"] = best / stat_floor_seconds();
}

// The loaded folder's lists and its cache folder, as update_cache hands them to the writer.
struct LoadedFolder {
  std::shared_ptr<Platform> platform;
  Data::GameList::GameFolderCache::Subfolders subfolders;
  Data::GameList::GameFolderCache::Games games;
  std::string folder;
};

LoadedFolder load_folder() {
  remove_cache();
  LoadedFolder loaded{make_platform(), {}, {}, {}};
  auto root = loaded.platform->get_root_folder();
  for (const auto& child : root->child_folders()) loaded.subfolders.push_back(child->get_id());
  loaded.games = root->child_games();
  loaded.folder = *root->get_cache_folder();
  return loaded;
}

// The whole write through libyaml's emitter, the way every file was written before the quick
// writer, and the way it still writes folders with names the emitter does not leave plain.
void BM_CacheWriteThroughEmitter(benchmark::State& state) {
  const double floor = floor_seconds();
  const LoadedFolder loaded = load_folder();
  auto store = Data::GameList::GameFolderCache::store();
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store->save_text(Data::GameList::GameFolderCache::FILE_NAME, loaded.folder,
                     Data::GameList::GameFolderCache::write_events(loaded.subfolders, loaded.games),
                     Quillory::DataInterface::UNSYNCED);
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["x_floor"] = best / floor;
}

// The write's two parts: the text alone, by the writer the program takes (range 1) or by the
// emitter (range 0), and the replace of the file with a finished text: unsynced, as the cache's
// (range 0), or durable, as a setting's (range 1).
void BM_CacheText(benchmark::State& state) {
  const double floor = floor_seconds();
  const LoadedFolder loaded = load_folder();
  const bool quick = state.range(0) == 1;
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(
        quick ? Data::GameList::GameFolderCache::write_text(loaded.subfolders, loaded.games)
              : Data::GameList::GameFolderCache::write_events(loaded.subfolders, loaded.games));
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["x_floor"] = best / floor;
}

void BM_CacheReplace(benchmark::State& state) {
  const double floor = floor_seconds();
  const LoadedFolder loaded = load_folder();
  const std::string text =
      Data::GameList::GameFolderCache::write_text(loaded.subfolders, loaded.games);
  auto store = Data::GameList::GameFolderCache::store();
  const auto replacement =
      state.range(0) == 1 ? Quillory::DataInterface::DURABLE : Quillory::DataInterface::UNSYNCED;
  double best = 1e9;
  for (auto _ : state) {
    std::string copy = text;
    const auto start = std::chrono::steady_clock::now();
    store->save_text(Data::GameList::GameFolderCache::FILE_NAME, loaded.folder, std::move(copy),
                     replacement);
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["x_floor"] = best / floor;
}

BENCHMARK(BM_ReaddirFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaddirStatFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstScanCacheLater)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DisplayNames)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CollationKeys)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CacheReload)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CacheWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CacheWriteThroughEmitter)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CacheText)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CacheReplace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
