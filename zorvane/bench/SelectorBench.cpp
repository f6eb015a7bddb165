// A game folder of 10,000 games in the look's default font: the time to the first drawn frame,
// the time per step of holding Down through a page, the allocations per step once idle time has
// pre-rendered the rows near the selection, and beside them the time to render the 50 rows of one
// block (the floor of the design). The resident memory of a long list is EverythingSelectorBench's.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <giomm/init.h>
#include <glib.h>
#include <glibmm/fileutils.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Browser/GameBrowserUI.h"
#include "Browser/GameFolderSelector.h"
#include "Browser/SelectorItemSet.h"
#include "Data/GameList/GameFolder.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "DevicePaths.h"
#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"

namespace {

std::atomic<long> allocations{0};

constexpr int kGames = 10000;

// Exposes the item set so the bench can finish the idle pre-rendering first.
class BenchSelector : public Browser::GameFolderSelector {
 public:
  using GameFolderSelector::GameFolderSelector;
  Browser::SelectorItemSet& items() { return ensure_item_set(); }
};

struct World {
  World() {
    Gio::init();
    g_setenv("SDL_VIDEODRIVER", "dummy", TRUE);
    gchar* made = g_dir_make_tmp("selector-bench-XXXXXX", nullptr);
    root = made;
    g_free(made);
    std::filesystem::create_directories(root + "/config");
    std::filesystem::create_directories(root + "/roms");
    for (int i = 0; i < kGames; ++i) {
      // Names in a scrambled order, as a card holds them.
      const int n = (i * 7919) % kGames;
      Glib::file_set_contents(root + "/roms/Game " + std::to_string(n) + " (Europe).gb", "");
    }
    Data::Provider::shutdown(root + "/config");
    SDL_Init(SDL_INIT_VIDEO);
    screen = SDL_SetVideoMode(800, 480, 32, SDL_NOFRAME);
    TTF_Init();
    helper = std::make_unique<InterfaceHelper>(
        screen,
        InterfaceHelper::Settings{std::string(ZORVANE_SOURCE_DIR) + "/share/zorvane",
                                  ZORVANE_SYSTEM_FONT, Browser::GameBrowserUI::source(nullptr)});
    screen_layer = Layers::ScreenLayer::create("browser", 0);
    helper->push_screen_layer(screen_layer, false);
    platform = Platform::create();
    platform->set_name(std::string("Bench"));
    platform->set_id("bench");
    platform->set_rom_folder_root(root + "/roms");
    platform->set_rom_file_extensions(std::string("gb"));
    folder = platform->get_root_folder();
    folder->child_games();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  std::shared_ptr<BenchSelector> make_selector() {
    auto selector = std::make_shared<BenchSelector>(folder, "games", 20, 50);
    screen_layer->add_layer(selector);
    return selector;
  }

  std::string root;
  SDL_Surface* screen = nullptr;
  std::unique_ptr<InterfaceHelper> helper;
  std::shared_ptr<Layers::ScreenLayer> screen_layer;
  std::shared_ptr<Platform> platform;
  std::shared_ptr<Data::GameList::GameFolder> folder;
};

World* the_world = nullptr;

// The world lives for the whole run, as benchmark's registry does; only its folder of 10,000
// files is removed at exit.
void remove_world_folder() {
  if (the_world) std::filesystem::remove_all(the_world->root);
}

World& world() {
  if (!the_world) {
    the_world = new World();
    std::atexit(remove_world_folder);
  }
  return *the_world;
}

void BM_FirstFrame(benchmark::State& state) {
  auto& w = world();
  for (auto _ : state) {
    auto selector = w.make_selector();
    selector->ensure_selection(false);
    state.PauseTiming();
    w.screen_layer->remove_layer("games");
    selector.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

void hold_down(benchmark::State& state, bool prerendered) {
  auto& w = world();
  auto selector = w.make_selector();
  selector->ensure_selection(false);
  if (prerendered) {
    while (selector->items().prerender_step()) {
    }
  }
  const int rows = selector->get_rows();
  int step = 0;
  long allocated = 0;
  long steps = 0;
  for (auto _ : state) {
    if (step == rows) {
      state.PauseTiming();
      selector->select_first();
      step = 0;
      state.ResumeTiming();
    }
    const long before = allocations.load(std::memory_order_relaxed);
    selector->select_next();
    allocated += allocations.load(std::memory_order_relaxed) - before;
    ++steps;
    ++step;
  }
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocated) / steps : 0.0;
  state.counters["rows"] = rows;
  w.screen_layer->remove_layer("games");
}

void BM_HoldDownForAPage(benchmark::State& state) { hold_down(state, false); }
BENCHMARK(BM_HoldDownForAPage)->Unit(benchmark::kMicrosecond);

void BM_HoldDownForAPageAllRendered(benchmark::State& state) { hold_down(state, true); }
BENCHMARK(BM_HoldDownForAPageAllRendered)->Unit(benchmark::kMicrosecond);

void BM_RenderOneBlockOf50Rows(benchmark::State& state) {
  auto& w = world();
  Browser::GameBrowserUI& ui = w.helper->get_game_browser_ui();
  const int height = ui.get_font_height();
  SurfacePtr block = ui.get_blank_background_surface(680, 50 * height);
  for (auto _ : state) {
    for (int row = 0; row < 50; ++row) {
      SurfacePtr text = ui.render_text("Game " + std::to_string(row) + " (Europe)");
      SDL_Rect dest{0, static_cast<Sint16>(row * height), 0, 0};
      SDL_BlitSurface(text.get(), nullptr, block.get(), &dest);
    }
  }
}
BENCHMARK(BM_RenderOneBlockOf50Rows)->Unit(benchmark::kMillisecond);

// The selected row is rendered afresh on every step; its share of a step.
void BM_RenderTheSelectedRow(benchmark::State& state) {
  Browser::GameBrowserUI& ui = world().helper->get_game_browser_ui();
  long allocated = 0;
  long renders = 0;
  for (auto _ : state) {
    const long before = allocations.load(std::memory_order_relaxed);
    SurfacePtr text = ui.render_text_selected("Game 4711 (Europe)");
    benchmark::DoNotOptimize(text.get());
    text.reset();
    allocated += allocations.load(std::memory_order_relaxed) - before;
    ++renders;
  }
  state.counters["allocs_per_render"] = renders ? static_cast<double>(allocated) / renders : 0.0;
}
BENCHMARK(BM_RenderTheSelectedRow)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counts every allocation of the run, C++ and C alike (SDL's surfaces, the fonts' glyphs), by
// standing in front of glibc's allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
}
