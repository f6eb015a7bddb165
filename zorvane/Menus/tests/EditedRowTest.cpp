#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Browser/MenuOverlay.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuSelector.h"
#include "Menus/tests/MenuTestSupport.h"
#include "Menus/tests/ScriptedScreenTest.h"
#include "testsupport/ScreenProbe.h"

namespace {

// A field whose activation changes its value without repainting anything itself, as a field
// whose editor runs on a screen of its own does.
class QuietField : public MenuTestSupport::LogField {
 public:
  QuietField() : LogField("count", "Count") {}
  void activate(Menus::MenuSelector&) override {
    value = 8888;
    signal_changed().emit();
  }
};

// Builds new fields on every refresh, so the selector's repaint connections are to old ones.
class RebuildingMenu : public Menus::Menu {
 public:
  RebuildingMenu() : Menu("Rebuilt") {}
  void populate_items(ItemList& items) override {
    items.add(std::make_shared<QuietField>());
    items.add(Menus::MenuItem::create_cancel_item());
  }
  void do_refresh(unsigned) override { clear_items(); }
};

class EditedRowTest : public ScriptedScreenTest {
 public:
  // Lit pixels in the selected row's value cell on the screen.
  int value_cell_ink(Menus::MenuSelector& selector) {
    const std::optional<SDL_Rect> cell = selector.get_selected_item_value_entry_rect();
    if (!cell) return -1;
    return ScreenProbe::count_not(ScreenProbe::Rgb{0, 0, 0}, cell->x + 4, cell->y + 5, cell->w,
                                  cell->h);
  }
};

TEST_F(EditedRowTest, MenuBrowserRepaintsTheValueOfAFieldRebuiltByARefresh) {
  auto menu = std::make_shared<RebuildingMenu>();
  auto browser = Menus::MenuBrowser::create(menu);
  check([&] {
    menu->refresh(0);
    EXPECT_EQ(value_cell_ink(*browser->get_selector()), 0) << "no value yet";
  });
  enter().check(
      [&] { EXPECT_GT(value_cell_ink(*browser->get_selector()), 0) << "the new value is shown"; });
  shot("edited_row_after_refresh");
  escape();
  run_browser(browser);
}

TEST_F(EditedRowTest, MenuOverlayRepaintsTheValueOfAFieldRebuiltByARefresh) {
  auto menu = std::make_shared<RebuildingMenu>();
  auto overlay = Browser::MenuOverlay::create(menu);
  auto ink = [&] {
    auto& selector = *overlay->get_selector();
    const std::optional<SDL_Rect> cell = selector.get_selected_item_value_entry_rect();
    // The overlay's background is not black: count what differs from the cell's first pixel.
    const ScreenProbe::Rgb background = ScreenProbe::pixel(cell->x + 4, cell->y + 5 + cell->h - 1);
    return ScreenProbe::count_not(background, cell->x + 4, cell->y + 5, cell->w, cell->h);
  };
  check([&] {
    menu->refresh(0);
    EXPECT_EQ(ink(), 0);
  });
  enter().check([&] { EXPECT_GT(ink(), 0); });
  escape();
  run([&] { overlay->run(); });
}

}  // namespace
