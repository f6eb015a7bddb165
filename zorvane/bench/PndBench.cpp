// The PND catalogue with 500 packages of 2 applications each: a rescan through the package
// library's stand-in, a reload from "pnd_cache", libyaml's bare parse of the same text (the floor
// a reload is measured against), and a prefix lookup on the index.
#include "Data/Packages/PndCache.h"
#include "Data/Packages/PndData.h"

#include "libquillory/DataInterface.h"
#include "libquillory/bench/LibyamlFloor.h"
#include "libvelkin/Apps/Apps.h"
#include "pnd/DefaultLibrary.h"

#include <benchmark/benchmark.h>
#include <glib.h>
#include <glibmm/fileutils.h>

#include <filesystem>
#include <memory>

namespace {

// Answers a search from records held in memory, ignoring both arguments, so the rescan's input is
// the same on every run and no real package has to exist on disk.
class ScriptedLibrary : public LibPnd::DefaultLibrary {
 public:
  using DefaultLibrary::DefaultLibrary;
  std::optional<std::vector<LibPnd::DiscoRecord>> disco_search(const std::string&,
                                                               const std::string&) override {
    // The member is copied into the result, so the records stay in place for the next search; that
    // copy of 1,000 records is part of the time of whatever calls it.
    return box;
  }
  std::vector<LibPnd::DiscoRecord> box;
};

// The shared fixture. Its constructor works in a fixed order: folders, library with its records,
// store, one rescan, and last the text that rescan left in "pnd_cache".
struct Catalogue {
  Catalogue() {
    gchar* made = g_dir_make_tmp("pnd-bench-XXXXXX", nullptr);
    root = made;
    g_free(made);
    // The folder has to exist before the next line, since writing a file does not create its
    // parent folders.
    std::filesystem::create_directories(root + "/conf");
    Glib::file_set_contents(root + "/conf/apps.conf", "");
    library = std::make_shared<ScriptedLibrary>(
        LibPnd::DefaultLibrary::Settings{root + "/conf", root + "/mnt", "df"});
    for (int p = 0; p < 500; ++p) {
      for (int a = 0; a < 2; ++a) {
        // Both applications of a package share filename and package id and differ in id and title:
        // package 7 gives "app.7.0" and "app.7.1".
        LibPnd::DiscoRecord record;
        record.object_type = LibPnd::kObjectTypePackageFile;
        record.path = std::string("/media/card/pandora/apps/");
        record.filename = "package" + std::to_string(p) + ".pnd";
        record.package_id = "package." + std::to_string(p);
        record.id = "app." + std::to_string(p) + "." + std::to_string(a);
        // 7919 and 500 have no common factor, so the numbers run through 0 to 499 once each in
        // scrambled order: p = 1 gives 419, p = 2 gives 338.
        record.title = "Application " + std::to_string((p * 7919) % 500) + " " + std::to_string(a);
        record.description = std::string("A game that is found on the card");
        record.exec_command = std::string("./run.sh");
        record.exec_arguments = std::string("--fullscreen");
        record.clockspeed = std::string("600");
        record.main_category = std::string(p % 3 ? "Game" : "Utility");
        record.main_category1 = std::string(p % 2 ? "Arcade" : "Puzzle");
        library->box.push_back(record);
      }
    }
    // Has to precede the rescan below: the index is handed only the store, so the records reach it
    // through this global library.
    LibPnd::Library::set(library);
    store = std::make_shared<Quillory::DataInterface>(root);
    Data::Packages::PndData(store).rescan();
    text = Glib::file_get_contents(root + "/pnd_cache");
  }
  ~Catalogue() {
    LibPnd::Library::set(nullptr);
    std::filesystem::remove_all(root);
  }

  std::string root;
  std::shared_ptr<ScriptedLibrary> library;
  std::shared_ptr<Quillory::DataInterface> store;
  std::string text;
};

// Built on the first call and then shared by the benchmarks, which call it ahead of their loops to
// keep the setup untimed.
Catalogue& catalogue() {
  static auto* instance = new Catalogue();
  return *instance;
}

void BM_Rescan(benchmark::State& state) {
  auto& c = catalogue();
  for (auto _ : state) {
    Data::Packages::PndData index(c.store);
    index.rescan();
    benchmark::DoNotOptimize(index.get_all_pnds().size());
  }
}
BENCHMARK(BM_Rescan)->Unit(benchmark::kMillisecond);

// Each iteration loads the file again and builds a new index from it, so the time covers both.
void BM_ReloadFromCache(benchmark::State& state) {
  auto& c = catalogue();
  for (auto _ : state) {
    auto cache = c.store->load<Data::Packages::PndCache>("pnd_cache", std::string());
    Data::Packages::PndData index(c.store, cache);
    benchmark::DoNotOptimize(index.get_all_pnds().size());
  }
}
BENCHMARK(BM_ReloadFromCache)->Unit(benchmark::kMillisecond);

// Parses the text already in memory, so no file access is counted.
void BM_LibyamlBareParse(benchmark::State& state) {
  auto& c = catalogue();
  for (auto _ : state) Bench::libyaml_parse(c.text);
}
BENCHMARK(BM_LibyamlBareParse)->Unit(benchmark::kMillisecond);

void BM_MatchingAppsPrefix(benchmark::State& state) {
  auto& c = catalogue();
  auto cache = c.store->load<Data::Packages::PndCache>("pnd_cache", std::string());
  Data::Packages::PndData index(c.store, cache);
  // One untimed lookup first, so work done only on an index's first prefix lookup stays out of the
  // loop.
  index.get_matching_apps("app.", Data::Packages::AppIdType::PREFIX);
  for (auto _ : state) {
    // Of the ids built above, 222 start with "app.1": packages 1, 10 to 19 and 100 to 199, with
    // two applications each.
    auto apps = index.get_matching_apps("app.1", Data::Packages::AppIdType::PREFIX);
    benchmark::DoNotOptimize(apps.size());
  }
}
BENCHMARK(BM_MatchingAppsPrefix)->Unit(benchmark::kMicrosecond);

void BM_MatchingAppsPrefixFirstCall(benchmark::State& state) {
  auto& c = catalogue();
  auto cache = c.store->load<Data::Packages::PndCache>("pnd_cache", std::string());
  for (auto _ : state) {
    // A new index per iteration makes every timed lookup a first one; building it is left out of
    // the time.
    state.PauseTiming();
    Data::Packages::PndData index(c.store, cache);
    state.ResumeTiming();
    auto apps = index.get_matching_apps("app.1", Data::Packages::AppIdType::PREFIX);
    benchmark::DoNotOptimize(apps.size());
  }
}
BENCHMARK(BM_MatchingAppsPrefixFirstCall)->Unit(benchmark::kMicrosecond);

}  // namespace
