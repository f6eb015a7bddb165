/*
 * Draws lists on a test screen and judges them by the pixels of exact colours in each row, by
 * comparing captures of the rows, and by the bytes the lists report for their surfaces. The
 * fixture supplies one layer and one look shared by the lists; a test adds a list, moves its
 * selection, runs the idle work where its results matter, and draws before it reads pixels. Other
 * tests check filtering, rebuilding and letter jumps through the selected index. Row positions are
 * computed from the font height and spacing, so they hold for any font size.
 */
#include "Browser/Selector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Browser/GameBrowserUI.h"
#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/ScreenProbe.h"

namespace {

using Rgb = ScreenProbe::Rgb;

// The three colours must stay distinct, since a row's state is read from which of them occurs in
// it.
const SDL_Color kItem{0x10, 0xE0, 0x10, 0};
const SDL_Color kSelected{0xF0, 0x20, 0x20, 0};
const SDL_Color kBackground{0x10, 0x20, 0x60, 0};

// A list of fixed names; the full name of an item is its name in brackets.
class NamesSelector : public Browser::Selector {
 public:
  NamesSelector(std::string id, std::vector<std::string> names, int16_t xpos, int16_t ypos,
                std::shared_ptr<Browser::GameBrowserUI> ui)
      : Selector(std::move(id), xpos, ypos, std::move(ui)), names_(std::move(names)) {}

  // Changes the names without telling the list. Call remember_names() before it and rebuild()
  // after it, or the selection cannot be found again by name.
  void set_names(std::vector<std::string> names) { names_ = std::move(names); }
  // Selects the item of this name after a rebuild, as the real lists do by id.
  void rebuild_items(int previous) override {
    // The index refers to the remembered names. With nothing selected, or nothing remembered,
    // there is no name to look for and the selection is left alone.
    if (previous < 0 || previous >= static_cast<int>(old_names_.size())) return;
    for (int i = 0; i < static_cast<int>(names_.size()); ++i) {
      // The first of equal names wins; a name that is gone selects nothing.
      if (names_[i] == old_names_[previous]) {
        select_item(i, false);
        break;
      }
    }
  }
  void remember_names() { old_names_ = names_; }
  // Opens the item set to the tests, which ask it which renderings are held.
  Browser::SelectorItemSet& items() { return ensure_item_set(); }
  using Selector::set_rendering_budget;
  int get_itemcount() override { return static_cast<int>(names_.size()); }
  std::string get_item_name(int index) override { return names_.at(index); }
  std::string get_item_full_name(int index) override { return "[" + names_.at(index) + "]"; }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> old_names_;
};

// Counts from zero, so the number in a name is the item's index.
std::vector<std::string> numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Game " + std::to_string(i));
  return names;
}

// Names as long as a card's, wider than a row.
std::vector<std::string> long_numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i)
    names.push_back("Game " + std::to_string(i) +
                    " - The Forgotten Kingdom of the Seven Seas (USA, Europe) (Rev 1)");
  return names;
}

class SelectorTest : public ::testing::Test {
 protected:
  static constexpr int16_t kX = 20;
  static constexpr int16_t kY = 50;

  SelectorTest() {
    ui_ = std::make_shared<Browser::GameBrowserUI>(HarnessTree::system_font(), 20, kItem, kSelected,
                                                   kBackground);
    screen_layer_ = Layers::ScreenLayer::create("browser", screen_.helper().map_rgb(kBackground));
    screen_.helper().push_screen_layer(screen_layer_, false);
  }
  // Pops the layer the constructor pushed, while the screen still exists.
  ~SelectorTest() override { screen_.helper().pop_screen_layer(); }

  // The layer and the caller share the list: one removed from the layer lives on as long as the
  // test holds its pointer. Lists used in the same test need ids of their own, because
  // remove_layer() finds them by id.
  std::shared_ptr<NamesSelector> make(std::vector<std::string> names,
                                      const std::string& id = "names") {
    auto selector = std::make_shared<NamesSelector>(id, std::move(names), kX, kY, ui_);
    screen_layer_->add_layer(selector);
    return selector;
  }

  void draw() { screen_layer_->update(false); }

  // Pixels of exactly this colour in visible row `row` of a selector drawn at (kX, kY).
  int count_in_row(const NamesSelector& selector, int row, SDL_Color color) {
    // The pitch of the rows is height plus spacing, but only the height is counted. With a height
    // of 20 and a spacing of 5, row 2 starts at 50 + 2 * 25 = 100.
    const int height = ui_->get_font_height();
    const int y = kY + row * (height + selector.get_spacing());
    return count_in(kX, y, Browser::SelectorGeometry::ROW_WIDTH, height, color);
  }

  // Runs the idle work the event loop would run between keys, until none is left.
  void settle() {
    auto& helper = screen_.helper();
    // The limit on the passes makes a worker that never finishes fail a test instead of hanging
    // it.
    for (int pass = 0; pass < 100000 && !helper.signal_idle_worker().empty(); ++pass)
      helper.execute_idle_loop_work();
  }

  // The pixels of the list's rows on the screen.
  std::vector<Rgb> capture_rows(const NamesSelector& selector) {
    // The gaps between the rows are captured too, line by line from the top, so two captures of
    // the same size can be compared index by index.
    const int bottom = kY + selector.get_rows() * (ui_->get_font_height() + selector.get_spacing());
    std::vector<Rgb> pixels;
    for (int y = kY; y < bottom; ++y) {
      for (int x = kX; x < kX + Browser::SelectorGeometry::ROW_WIDTH; ++x)
        pixels.push_back(ScreenProbe::pixel(x, y));
    }
    return pixels;
  }

  static int count_in(int x, int y, int width, int height, SDL_Color color) {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        // Only exact matches count; a pixel blended from two colours is neither. The tests
        // therefore ask for more than zero or for none, not for a particular number.
        if (ScreenProbe::pixel(column, row) == ScreenProbe::from_sdl(color)) ++count;
      }
    }
    return count;
  }

  // Declared first, so that it exists before the font and the layer are made and is destroyed
  // after both have been released.
  HarnessScreen screen_;
  std::shared_ptr<Browser::GameBrowserUI> ui_;
  std::shared_ptr<Layers::ScreenLayer> screen_layer_;
};

TEST_F(SelectorTest, SelectedRowIsDrawnInTheSelectedColourAndTheOthersInTheItemColour) {
  auto selector = make(numbered(30));
  ASSERT_TRUE(selector->select_item(2, false));
  draw();
  EXPECT_GT(count_in_row(*selector, 2, kSelected), 0);
  EXPECT_EQ(count_in_row(*selector, 2, kItem), 0);
  for (int row : {0, 1, 3, selector->get_rows() - 1}) {
    EXPECT_GT(count_in_row(*selector, row, kItem), 0) << "row " << row;
    EXPECT_EQ(count_in_row(*selector, row, kSelected), 0) << "row " << row;
  }
  // Right of the texts the list shows the background.
  EXPECT_EQ(ScreenProbe::pixel(kX + 600, kY + 5), ScreenProbe::from_sdl(kBackground));
}

TEST_F(SelectorTest, MoveRedrawsTheOldRowUnselected) {
  auto selector = make(numbered(30));
  selector->select_item(0, false);
  ASSERT_TRUE(selector->select_next());
  // The only draw comes after both selections, so a highlight found in row 0 would come from the
  // list itself and not from an earlier picture.
  draw();
  EXPECT_EQ(count_in_row(*selector, 0, kSelected), 0);
  EXPECT_GT(count_in_row(*selector, 0, kItem), 0);
  EXPECT_GT(count_in_row(*selector, 1, kSelected), 0);
}

TEST_F(SelectorTest, EmptyListShowsNoItemsAtTheListPosition) {
  auto selector = make({});
  draw();
  const int height = ui_->get_font_height();
  // An empty list still draws a text in the item colour, in its first row and not above it.
  EXPECT_GT(count_in(kX, kY, 200, height, kItem), 0);
  EXPECT_EQ(count_in(0, 0, 800, kY, kItem), 0);
  EXPECT_FALSE(selector->select_next());
  EXPECT_FALSE(selector->select_first());
  EXPECT_FALSE(selector->select_last());
}

TEST_F(SelectorTest, LastOfALongListSitsInTheLastRow) {
  auto selector = make(numbered(500));
  ASSERT_TRUE(selector->select_last());
  EXPECT_EQ(selector->get_selected_index(), 499);
  draw();
  // Below the last item there is nothing left to show, so the selection sits in the bottom row;
  // item 250 has items on both sides and sits in the middle.
  EXPECT_GT(count_in_row(*selector, selector->get_rows() - 1, kSelected), 0);
  ASSERT_TRUE(selector->select_item(250, true));
  draw();
  EXPECT_GT(count_in_row(*selector, selector->get_rows() / 2, kSelected), 0);
}

TEST_F(SelectorTest, SelectionAcrossABlockBorderDrawsBothBlocks) {
  auto selector = make(numbered(120));
  // Items 49 and 50 lie on either side of a block border, so the next step crosses it, and the
  // rows around the middle come from two blocks.
  ASSERT_TRUE(selector->select_item(49, true));
  ASSERT_TRUE(selector->select_next());
  EXPECT_EQ(selector->get_selected_index(), 50);
  draw();
  const int middle = selector->get_rows() / 2;
  EXPECT_GT(count_in_row(*selector, middle, kSelected), 0);
  // Item 49, in the block above, lost the highlight.
  EXPECT_GT(count_in_row(*selector, middle - 1, kItem), 0);
  EXPECT_EQ(count_in_row(*selector, middle - 1, kSelected), 0);
  EXPECT_GT(count_in_row(*selector, middle + 1, kItem), 0);
}

TEST_F(SelectorTest, FilterKeepsFoldersAndEnsuringSelectsTheFirstShownItem) {
  auto selector = make({"Zork", "Games/", "Abe", "Pong"});
  EXPECT_TRUE(selector->filter("o"));
  EXPECT_EQ(selector->get_display_item_count(), 3);  // Games/, Zork, Pong
  // Leaves nothing selected, so that ensure_selection() has to choose. Display index 0 is the
  // folder, item 1, and not item 0.
  selector->set_selected_index(-1);
  selector->ensure_selection(false);
  EXPECT_EQ(selector->get_selected_index(), 1);
}

TEST_F(SelectorTest, FilterThatMatchesNothingWithoutFoldersShowsNoItems) {
  auto selector = make({"Zork", "Abe"});
  selector->select_item(1, false);
  // False means that no item matched. The old selection, now hidden, is dropped with it.
  EXPECT_FALSE(selector->filter("xyz"));
  EXPECT_EQ(selector->get_selected_index(), -1);
  draw();
  EXPECT_GT(count_in(kX, kY, 200, ui_->get_font_height(), kItem), 0);
  // A pattern that does not compile also returns false, and the list still shows nothing.
  EXPECT_FALSE(selector->filter("("));
  EXPECT_EQ(selector->get_display_item_count(), 0);
}

TEST_F(SelectorTest, RebuildUnderAFilterFiltersTheNewItemsAgain) {
  auto selector = make(numbered(10));
  selector->select_item(8, false);
  ASSERT_TRUE(selector->filter("8|9"));
  EXPECT_EQ(selector->get_selected_index(), 8);
  int rebuilt = 0;
  selector->signal_rebuilt().connect([&] { ++rebuilt; });
  // Has to come before set_names(): rebuild_items() looks up index 8 in these names, finds "Game
  // 8" and selects it at its new index 2.
  selector->remember_names();
  selector->set_names({"Game 9", "Game 1", "Game 8"});
  selector->rebuild();
  EXPECT_EQ(rebuilt, 1);
  ASSERT_TRUE(selector->get_filter_pattern());
  EXPECT_EQ(*selector->get_filter_pattern(), "8|9");
  // Of the new names, 0 and 2 match the old pattern, which the rebuild applied again.
  EXPECT_EQ(selector->get_display_item_count(), 2);
  EXPECT_EQ(selector->get_selected_index(), 2);
  draw();
  // From here on an old index means a place in the new names. With the first ten still remembered,
  // index 2 would stand for "Game 2", which is gone.
  selector->remember_names();
  selector->clear_filter();
  EXPECT_EQ(selector->get_display_item_count(), 3);
  EXPECT_EQ(selector->get_selected_index(), 2);
}

TEST_F(SelectorTest, LetterJumpUnderAFilterSkipsHiddenItems) {
  auto selector = make({"Galaga", "Pong", "Gauntlet", "Golf"});
  selector->filter("l");  // Galaga, Gauntlet, Golf
  selector->select_item(0, false);
  ASSERT_TRUE(selector->filter("t|f"));  // Gauntlet, Golf
  // Galaga starts with the letter too but is hidden, so number 0 is Gauntlet, item 2, and number 1
  // is Golf.
  EXPECT_TRUE(selector->select_item_starting_with("g", 0));
  EXPECT_EQ(selector->get_selected_index(), 2);
  EXPECT_TRUE(selector->select_item_starting_with("g", 1));
  EXPECT_EQ(selector->get_selected_index(), 3);
  EXPECT_FALSE(selector->select_item_starting_with("g", 2));
  // Pong is the only match and is hidden, so the jump fails.
  EXPECT_FALSE(selector->select_item_starting_with("p", 0));
}

TEST_F(SelectorTest, IdleWorkFinishesAndEndsWithTheSelector) {
  auto& helper = screen_.helper();
  auto selector = make(numbered(120));
  selector->select_item(60, true);
  // Selecting an item registers the idle work; once it has nothing left to prepare, it takes
  // itself off the helper.
  EXPECT_TRUE(helper.has_idle_function(Browser::SelectorItemSet::IDLE_NAME));
  for (int pass = 0; pass < 200; ++pass) helper.execute_idle_loop_work();
  EXPECT_FALSE(helper.has_idle_function(Browser::SelectorItemSet::IDLE_NAME));
  ASSERT_TRUE(selector->select_item(119, true));
  draw();
  EXPECT_GT(count_in_row(*selector, selector->get_rows() - 2, kItem), 0);

  auto other = make(numbered(10), "other");
  other->select_item(0, false);
  ASSERT_TRUE(helper.has_idle_function(Browser::SelectorItemSet::IDLE_NAME));
  screen_layer_->remove_layer(other->get_id());
  // The layer's reference went with remove_layer(); this drops the last one and destroys the list.
  // Its idle function must go with it, or the helper would later call into a list that no longer
  // exists.
  other.reset();
  EXPECT_FALSE(helper.has_idle_function(Browser::SelectorItemSet::IDLE_NAME));
}

TEST_F(SelectorTest, LargerFontGivesFewerRows) {
  auto selector = make(numbered(100));
  const int rows = selector->get_rows();
  EXPECT_EQ(selector->get_spacing(), ui_->get_font_height() / 4);
  // Only the shared look is changed. The list is not told, yet its rows and spacing follow from
  // the new font height.
  ASSERT_TRUE(ui_->set_font(HarnessTree::system_font(), 30));
  EXPECT_LT(selector->get_rows(), rows);
  EXPECT_EQ(selector->get_spacing(), ui_->get_font_height() / 4);
  selector->select_item(40, false);
  draw();
  EXPECT_GT(count_in_row(*selector, selector->get_rows() / 2, kSelected), 0);
}

TEST_F(SelectorTest, RenderingsHeldStayWithinTheBudgetWhileMovingThroughALongList) {
  auto selector = make(long_numbered(3000));
  auto& items = selector->items();
  std::size_t three_blocks = 0;
  auto check = [&](const std::string& move) {
    // The neighbours are rendered by idle work, so it has to finish before anything is measured.
    settle();
    const auto use = selector->get_rendering_use();
    EXPECT_LE(use.rendering_bytes, Browser::SelectorItemSet::RENDERING_BUDGET) << move;
    EXPECT_LE(use.blocks, 3) << move;
    // The first measurement, taken at item 0, becomes the limit for the later ones: moving on must
    // not add row surfaces.
    if (three_blocks == 0) three_blocks = use.block_bytes;
    EXPECT_LE(use.block_bytes, three_blocks) << move;
    // What the next moves need is ready: the neighbours and the block that enters next.
    const int d = selector->get_selected_index();
    // A step of 60 is longer than a block of 50 items, so these two lie in other blocks than the
    // selection. Near the ends they may fall outside the list and are skipped.
    for (int near : {d - 1, d + 1, d - 60, d + 60}) {
      if (near >= 0 && near < 3000) {
        EXPECT_TRUE(items.is_rendering_held(near)) << move << " " << near;
      }
    }
  };
  ASSERT_TRUE(selector->select_item(0, true));
  check("first");
  // 130 steps from item 0 cross the block borders at 50 and 100.
  for (int step = 1; step <= 130; ++step) {
    ASSERT_TRUE(selector->select_next());
    if (step % 10 == 0) check("down " + std::to_string(step));
  }
  for (int page = 0; page < 5; ++page) {
    selector->select_next_page();
    check("page down");
  }
  selector->select_item(1500, true);
  check("to the middle");
  selector->select_last();
  check("last");
  selector->select_first();
  check("first again");
  // Item 1500 was selected on the way; after the jumps to the ends its rendering must have made
  // room for nearer ones.
  EXPECT_FALSE(items.is_rendering_held(1500));
}

TEST_F(SelectorTest, ADroppedBlockIsRenderedAgainAndLooksTheSameWithTheSelectionFresh) {
  auto selector = make(numbered(600));
  // A budget far too small for 600 renderings, so that moving to the end forces those around item
  // 20 out.
  selector->set_rendering_budget(64 * 1024);
  ASSERT_TRUE(selector->select_item(20, true));
  settle();
  draw();
  const auto before = capture_rows(*selector);
  const int middle = selector->get_rows() / 2;
  ASSERT_GT(count_in_row(*selector, middle, kSelected), 0);

  ASSERT_TRUE(selector->select_last());
  settle();
  auto& items = selector->items();
  EXPECT_LE(items.get_held_rendering_bytes(), 64u * 1024);
  // Without this the comparison below would prove little: renderings that were still held would
  // look the same anyway.
  for (int gone : {15, 20, 25}) ASSERT_FALSE(items.is_rendering_held(gone)) << gone;

  ASSERT_TRUE(selector->select_item(20, true));
  draw();
  const auto after = capture_rows(*selector);
  ASSERT_EQ(after.size(), before.size());
  // Counts the differing pixels, so a failure tells how much of the picture changed.
  int differing = 0;
  for (std::size_t i = 0; i < after.size(); ++i) differing += after[i] == before[i] ? 0 : 1;
  EXPECT_EQ(differing, 0);
  // The selection is drawn from a fresh selected rendering, its old place at 599 is not.
  EXPECT_GT(count_in_row(*selector, middle, kSelected), 0);
  for (int row = 0; row < selector->get_rows(); ++row) {
    if (row != middle) {
      EXPECT_EQ(count_in_row(*selector, row, kSelected), 0) << row;
    }
  }
}

// The bytes of one row's surface in the list's look.
std::size_t one_row(const Browser::GameBrowserUI& ui, const Browser::Selector& selector) {
  SurfacePtr row(SDL_CreateRGBSurface(SDL_SWSURFACE, Browser::SelectorGeometry::ROW_WIDTH,
                                      ui.get_font_height() + selector.get_spacing(), 32, 0, 0, 0,
                                      0));
  // Measured with the item set's own function, so the result can be compared with the bytes the
  // lists report.
  return Browser::SelectorItemSet::rendering_size(row.get());
}

// Long and short names in turn, so that a row surface passed on with its old text shows it.
std::vector<std::string> mixed(int count) {
  std::vector<std::string> names = long_numbered(count);
  for (int i = 0; i < count; i += 2) names[i] = "G" + std::to_string(i);
  return names;
}

TEST_F(SelectorTest, OnlyTheRowsAboutToBeSeenHaveSurfacesWhereverTheSelectionIs) {
  auto selector = make(numbered(600));
  const std::size_t row = one_row(*ui_, *selector);
  const std::size_t rows = static_cast<std::size_t>(selector->get_rows());
  // The rows near the selection in its block and those its neighbours show first.
  for (int index : {0, 20, 49, 50, 75, 300, 599}) {
    ASSERT_TRUE(selector->select_item(index, true)) << index;
    settle();
    const auto use = selector->get_rendering_use();
    // Row surfaces are all of one size, so any remainder would mean that something else was
    // counted.
    EXPECT_EQ(use.block_bytes % row, 0u) << index;
    // At most three screenfuls of rows, though the blocks around the selection hold more items
    // than that, and at least the one screenful that is visible.
    EXPECT_LE(use.block_bytes, 3 * rows * row) << index;
    EXPECT_GE(use.block_bytes, rows * row) << index;
  }
}

TEST_F(SelectorTest, RowsPassedOnWhileMovingLookAsIfDrawnAfresh) {
  auto walked = make(mixed(200), "walked");
  ASSERT_TRUE(walked->select_item(0, true));
  // Walking makes rows leave and enter one at a time, which is when a surface passes from one item
  // to another, here between long and short names.
  for (int step = 0; step < 70; ++step) ASSERT_TRUE(walked->select_next());
  walked->select_previous_page();
  // Undoes the page up, so the walk ends on item 70, the one the fresh list selects directly.
  walked->select_next_page();
  draw();
  const auto after_walk = capture_rows(*walked);
  // Both lists are drawn at the same place, so the first has to leave before the second is
  // captured.
  screen_layer_->remove_layer(walked->get_id());

  auto fresh = make(mixed(200), "fresh");
  ASSERT_TRUE(fresh->select_item(70, true));
  draw();
  EXPECT_TRUE(capture_rows(*fresh) == after_walk);
}

TEST_F(SelectorTest, AListThatWasLeftGivesItsRowsBackWhenAnotherListMakesItsOwn) {
  auto left = make(numbered(200), "left");
  ASSERT_TRUE(left->select_item(120, true));
  draw();
  // Captured now, before the other lists are added at the same place.
  const auto left_look = capture_rows(*left);
  auto kept = make(numbered(100), "kept");
  ASSERT_TRUE(kept->select_item(10, true));
  // Shows that the list has rows to give back; otherwise the zero further down would mean nothing.
  ASSERT_GT(left->get_rendering_use().block_bytes, 0u);
  // The list leaves the layer but not memory, as the test still holds it.
  screen_layer_->remove_layer(left->get_id());

  // The list still on the screen keeps its rows; the one that was left has none.
  auto entered = make(numbered(80), "entered");
  // Making rows for this list is what takes them from the one that was left.
  ASSERT_TRUE(entered->select_item(5, true));
  EXPECT_EQ(left->get_rendering_use().block_bytes, 0u);
  EXPECT_EQ(left->get_rendering_use().blocks, 0);
  EXPECT_GT(kept->get_rendering_use().block_bytes, 0u);
  EXPECT_GT(entered->get_rendering_use().block_bytes, 0u);

  // Back on the screen, it makes them again and looks as it did.
  screen_layer_->remove_layer(kept->get_id());
  screen_layer_->remove_layer(entered->get_id());
  // Only the surfaces were given up. The selection was kept, so drawing alone brings the same rows
  // back, with item 120 still selected.
  screen_layer_->add_layer(left);
  draw();
  EXPECT_TRUE(capture_rows(*left) == left_look);
  EXPECT_EQ(left->get_selected_index(), 120);
}

}  // namespace
