// A string list editor over 1,000 entries: the time from opening it to its first frame, one step
// of holding Down, and opening and saving; beside them the menu selector's own step over a menu
// of 1,000 rows (the floor: a step that only repaints two rows of a surface rendered once) and the
// editor over a short list.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <glib.h>

#include <memory>
#include <string>
#include <vector>

#include "Browser/GameBrowserUI.h"
#include "DevicePaths.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/StringListEditor.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Menu.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuSelector.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"

namespace {

using Strings = Quillory::Gee::ArrayList<std::string>;

struct World {
  World() {
    g_setenv("SDL_VIDEODRIVER", "dummy", TRUE);
    SDL_Init(SDL_INIT_VIDEO);
    screen = SDL_SetVideoMode(800, 480, 32, SDL_NOFRAME);
    TTF_Init();
    helper = std::make_unique<InterfaceHelper>(
        screen,
        InterfaceHelper::Settings{std::string(ZORVANE_SOURCE_DIR) + "/share/zorvane",
                                  ZORVANE_SYSTEM_FONT, Browser::GameBrowserUI::source(nullptr)});
    base = Layers::ScreenLayer::create("base", 0);
    helper->push_screen_layer(base, false);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  SDL_Surface* screen = nullptr;
  std::unique_ptr<InterfaceHelper> helper;
  std::shared_ptr<Layers::ScreenLayer> base;
};

World& world() {
  static World* the_world = new World();
  return *the_world;
}

std::shared_ptr<Strings> entries(int count) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    names.push_back("/media/card/roms/snes/Game number " + std::to_string(i) + " (Europe)");
  }
  return std::make_shared<Strings>(std::move(names));
}

SDL_KeyboardEvent key(SDLKey sym) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.keysym.sym = sym;
  event.keysym.mod = KMOD_NONE;
  event.keysym.unicode = sym == SDLK_RETURN ? 13 : 0;
  return event;
}

// Runs the editor; once its first frame is shown, `inside` runs in its loop, which then ends.
template <class F>
bool run_editor(Layers::Controls::StringListEditor& editor, F inside) {
  auto& helper = *world().helper;
  helper.connect_idle_function("bench", [&] {
    helper.disconnect_idle_function("bench");
    inside();
    editor.signal_quit_event_loop().emit();
  });
  return editor.run();
}

void BM_ListEditorOpenToFirstFrame(benchmark::State& state) {
  world();
  const auto list = entries(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto editor = std::make_shared<Layers::Controls::StringListEditor>(
        "bench_editor", "Edit List: Bench", std::nullopt, list);
    run_editor(*editor, [] {});
  }
}
BENCHMARK(BM_ListEditorOpenToFirstFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ListEditorHoldDownStep(benchmark::State& state) {
  world();
  auto editor = std::make_shared<Layers::Controls::StringListEditor>(
      "bench_editor", "Edit List: Bench", std::nullopt, entries(static_cast<int>(state.range(0))));
  const SDL_KeyboardEvent down = key(SDLK_DOWN);
  run_editor(*editor, [&] {
    for (auto _ : state) editor->on_keydown_event(down);
  });
}
BENCHMARK(BM_ListEditorHoldDownStep)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ListEditorOpenAndSave(benchmark::State& state) {
  world();
  const auto list = entries(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto editor = std::make_shared<Layers::Controls::StringListEditor>(
        "bench_editor", "Edit List: Bench", std::nullopt, list);
    // Page Down focuses Cancel, Down moves to Save, Return saves.
    const bool saved = run_editor(*editor, [&] {
      for (SDLKey sym : {SDLK_PAGEDOWN, SDLK_DOWN, SDLK_RETURN}) editor->on_keydown_event(key(sym));
    });
    if (!saved) state.SkipWithError("the editor did not save");
  }
}
BENCHMARK(BM_ListEditorOpenAndSave)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MenuSelectorStep(benchmark::State& state) {
  auto& w = world();
  auto menu = std::make_shared<Menus::Menu>("Bench");
  const auto names = entries(static_cast<int>(state.range(0)));
  for (const auto& name : *names) menu->add_item(std::make_shared<Menus::MenuItem>(name));
  auto selector = std::make_shared<Menus::MenuSelector>("bench_menu", 100, 60, menu, 360, 50, 0);
  w.base->add_layer(selector);
  selector->select_first(false);
  for (auto _ : state) selector->select_next(true);
  w.base->remove_layer("bench_menu");
}
BENCHMARK(BM_MenuSelectorStep)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
