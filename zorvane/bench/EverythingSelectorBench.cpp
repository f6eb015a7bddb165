// The all-games view over 20 ROM platforms of 5,000 files with long names (100,000 games), in
// the look's default font, in a process of its own so that its resident memory is the view's:
// - the resident memory once the view is open and its idle work has settled (or after 60 s of
//   it), beside the floor: the same process with the games loaded and sorted, nothing rendered,
//   and what the selector's blocks and item renderings hold of it; and the heap that loading and
//   sorting the games took, per game;
// - one step of holding Down with the event loop's idle passes between the key repeats (30 ms),
//   beside its floor: rendering the selected row, which every step does afresh.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <giomm/init.h>
#include <glib.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Browser/EverythingSelector.h"
#include "Browser/GameBrowserUI.h"
#include "Data/Provider.h"
#include "DevicePaths.h"
#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPlatforms = 20;
constexpr int kGamesPerPlatform = 5000;
constexpr int kSteps = 400;
using Clock = std::chrono::steady_clock;

const char* const kWords[] = {"Alpha", "Brick",  "Castle",  "Crystal", "Dune",   "Echo",
                              "Frog",  "Galaxy", "Harbour", "Iron",    "Jungle", "Kite",
                              "Lava",  "Moon",   "Night",   "Orbit",   "Pixel",  "Quarry"};
const char* const kRegions[] = {"(USA, Europe) (Rev 1)", "(Europe) (En,Fr,De,Es)",
                                "(Japan) (Translated En)", "(USA) (Beta 2)"};

// The name a long-named set gives game g of platform p, some 64 characters shown.
std::string game_name(int p, int g) {
  char name[160];
  std::snprintf(name, sizeof name, "%s Quest %d - The Forgotten Kingdom of System %02d %s.rom",
                kWords[g % std::size(kWords)], g, p, kRegions[g % std::size(kRegions)]);
  return name;
}

long resident_bytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

std::size_t heap_in_use() {
  const auto info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

double megabytes(long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct World {
  World() {
    Gio::init();
    g_setenv("SDL_VIDEODRIVER", "dummy", TRUE);
    gchar* made = g_dir_make_tmp("everything-bench-XXXXXX", nullptr);
    root = made;
    g_free(made);
    const std::string config = root + "/config";
    fs::create_directories(config + "/Platform");
    for (int p = 1; p <= kPlatforms; ++p) {
      char id[16];
      std::snprintf(id, sizeof id, "system%02d", p);
      const std::string roms = root + "/roms/" + id;
      fs::create_directories(roms);
      for (int g = 0; g < kGamesPerPlatform; ++g) std::ofstream{roms + "/" + game_name(p, g)};
      std::ofstream{config + "/Platform/" + id}
          << "name: System" << id + 6 << "\nplatform-type: rom\nrom-folder-root: " << roms
          << "\nrom-file-extensions: rom\nprograms: []\nprogram-settings: {}\n";
    }
    Data::Provider::shutdown(config);
    SDL_Init(SDL_INIT_VIDEO);
    screen = SDL_SetVideoMode(800, 480, 32, SDL_NOFRAME);
    TTF_Init();
    helper = std::make_unique<InterfaceHelper>(
        screen,
        InterfaceHelper::Settings{std::string(ZORVANE_SOURCE_DIR) + "/share/zorvane",
                                  ZORVANE_SYSTEM_FONT, Browser::GameBrowserUI::source(nullptr)});
    screen_layer = Layers::ScreenLayer::create("browser", 0);
    helper->push_screen_layer(screen_layer, false);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Idle passes until none is left or the time is up; true when none is left.
  bool idle_for(Clock::duration limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (helper->signal_idle_worker().empty()) return true;
      helper->execute_idle_loop_work();
    }
    return helper->signal_idle_worker().empty();
  }

  std::string root;
  SDL_Surface* screen = nullptr;
  std::unique_ptr<InterfaceHelper> helper;
  std::shared_ptr<Layers::ScreenLayer> screen_layer;
  std::shared_ptr<Browser::EverythingSelector> view;
  double heap_per_game = 0;
};

World* the_world = nullptr;

void remove_world_folder() {
  if (the_world) fs::remove_all(the_world->root);
}

World& world() {
  if (!the_world) {
    the_world = new World();
    std::atexit(remove_world_folder);
  }
  return *the_world;
}

// Opens the view once for the run: the games are gathered and sorted, nothing drawn yet.
Browser::EverythingSelector& open_view(World& w) {
  if (!w.view) {
    w.view = Browser::EverythingSelector::create("everything", 20, 50);
    w.screen_layer->add_layer(w.view);
    const std::size_t before = heap_in_use();
    const int games = w.view->get_item_count();
    w.heap_per_game = static_cast<double>(heap_in_use() - before) / std::max(games, 1);
  }
  return *w.view;
}

void BM_AllGamesViewResidentMemory(benchmark::State& state) {
  auto& w = world();
  for (auto _ : state) {
    auto& view = open_view(w);
    const long floor = resident_bytes();
    const auto start = Clock::now();
    view.ensure_selection(true);
    const bool settled = w.idle_for(std::chrono::seconds(60));
    const double settle = std::chrono::duration<double>(Clock::now() - start).count();
    const long open = resident_bytes();
    state.counters["games"] = view.get_item_count();
    state.counters["floor_MB"] = megabytes(floor);
    state.counters["view_MB"] = megabytes(open);
    state.counters["rendering_MB"] = megabytes(open - floor);
    state.counters["x_floor"] = static_cast<double>(open) / static_cast<double>(floor);
    state.counters["settle_s"] = settle;
    state.counters["settled"] = settled;
    state.counters["heap_B_per_game"] = w.heap_per_game;
    const auto use = view.get_rendering_use();
    state.counters["blocks_MB"] = megabytes(static_cast<long>(use.block_bytes));
    state.counters["items_MB"] = megabytes(static_cast<long>(use.rendering_bytes));
    state.counters["items_held"] = use.renderings;
  }
}
BENCHMARK(BM_AllGamesViewResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AllGamesHoldDownOneStep(benchmark::State& state) {
  auto& w = world();
  auto& view = open_view(w);
  view.ensure_selection(false);
  view.select_first();
  w.idle_for(std::chrono::seconds(60));
  Browser::GameBrowserUI& ui = w.helper->get_game_browser_ui();
  const std::string selected_name = game_name(7, 4711);
  double floor = 1e9;
  for (int i = 0; i < 200; ++i) {
    const auto start = Clock::now();
    SurfacePtr text = ui.render_text_selected(selected_name);
    benchmark::DoNotOptimize(text.get());
    floor = std::min(floor, std::chrono::duration<double>(Clock::now() - start).count());
  }
  double slowest = 0;
  double total = 0;
  long steps = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    view.select_next();
    const double step = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(step);
    slowest = std::max(slowest, step);
    total += step;
    ++steps;
    // Until the next key repeat.
    w.idle_for(std::chrono::milliseconds(30));
  }
  const double mean = steps ? total / steps : 0.0;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["slowest_us"] = slowest * 1e6;
  state.counters["x_floor"] = floor > 0 ? mean / floor : 0.0;
  state.counters["slowest_x_floor"] = floor > 0 ? slowest / floor : 0.0;
  state.counters["resident_MB"] = megabytes(resident_bytes());
}
BENCHMARK(BM_AllGamesHoldDownOneStep)
    ->Iterations(kSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
