/*
 * Exercises a chooser list with fixed rows, with no folder being read. A small subclass fills the
 * list from given names, and the fixture puts each list on one screen layer of a harness screen,
 * where the tests read back rows, width, moves and secondary ids. Keys for a pop-up have to be
 * queued before the call that opens it, since that call returns only when the pop-up closes; an
 * idle function feeds them meanwhile. The item comparison at the end needs no screen and uses no
 * fixture.
 */
#include "Layers/Controls/Chooser/ChooserSelector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessSession.h"

using Layers::Controls::Chooser::ChooserSelector;

namespace {

// A list of fixed items; "multi" carries the alternatives a, b and c.
class FixedSelector : public ChooserSelector {
 public:
  FixedSelector(std::vector<std::string> names, bool is_root,
                std::optional<std::string> choose_text = std::nullopt)
      : ChooserSelector("fixed", 100, 80, 300, is_root, std::move(choose_text)),
        names_(std::move(names)) {}

 protected:
  void populate_items(ItemList& items) override {
    for (const auto& name : names_) {
      // The id "none" is not among the alternatives, so a test can tell the item's own id from the
      // secondary id picked for it.
      auto item = create_file_item(
          name, name == "multi" ? std::optional<std::string>("none") : std::nullopt);
      if (name == "multi") {
        for (const char* id : {"a", "b", "c"}) item->add_secondary_id(id);
      }
      items.push_back(item);
    }
  }

 private:
  std::vector<std::string> names_;
};

class ChooserSelectorTest : public testing::Test {
 protected:
  ChooserSelectorTest() { screen_.helper().push_screen_layer(screen_layer_, false); }
  // The idle function captures this, so it has to go before pending_ and fed_ are destroyed.
  ~ChooserSelectorTest() override { screen_.helper().disconnect_idle_function("feed_keys"); }

  std::shared_ptr<FixedSelector> make(std::vector<std::string> names, bool is_root,
                                      std::optional<std::string> choose_text = std::nullopt) {
    auto selector = std::make_shared<FixedSelector>(std::move(names), is_root, choose_text);
    screen_layer_->add_layer(selector);
    return selector;
  }
  // Adds a key for the next pop-up. fed_ is not reset between pop-ups, so a second batch goes on
  // where the first ended: after two keys, the third is sent from index 2.
  void queue(SDLKey sym, uint16_t unicode = 0) {
    pending_.push_back(HarnessSession::key_event(SDL_KEYDOWN, sym, KMOD_NONE, unicode));
    screen_.helper().connect_idle_function("feed_keys", [this] {
      // SDL_PushEvent copies the event into SDL's queue, so pending_ may grow and move its
      // elements later.
      if (fed_ < pending_.size()) SDL_PushEvent(&pending_[fed_++]);
    });
  }

  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> screen_layer_ = Layers::ScreenLayer::create("screen", 0);
  std::vector<SDL_Event> pending_;
  std::size_t fed_ = 0;
};

TEST_F(ChooserSelectorTest, GoBackAndChooseItemsLeadTheList) {
  auto below = make({"x"}, false, "(Choose)");
  EXPECT_EQ(below->get_item_count(), 3u);
  EXPECT_EQ(below->get_item_name(0), "..");
  EXPECT_EQ(below->get_item_name(1), "(Choose)");
  EXPECT_TRUE(below->get_is_go_back_item_selected());
  ASSERT_TRUE(below->select_item(1));
  EXPECT_TRUE(below->get_is_choose_item_selected());
  // The choose item counts as a folder; the plain row "x" below does not.
  EXPECT_TRUE(below->get_is_folder_selected());
  ASSERT_TRUE(below->select_item(2));
  EXPECT_FALSE(below->get_is_folder_selected());
  // The rows are 0 "..", 1 "(Choose)" and 2 "x", so 3 is one past the end and is refused.
  EXPECT_FALSE(below->select_item(3));

  auto root = make({"x"}, true, "(Choose)");
  EXPECT_EQ(root->get_item_name(0), "(Choose)");
  EXPECT_TRUE(root->get_is_choose_item_selected());
  EXPECT_FALSE(root->get_is_go_back_item_selected());
}

TEST_F(ChooserSelectorTest, LongNamesAreCutAtFiftyCharactersForEveryRow) {
  auto selector = make({std::string(60, 'n'), "short"}, true);
  // The longest row sets the width, up to 50 characters: 60 letters measure as 50, while "abc"
  // beside "a" measures as 3.
  EXPECT_EQ(selector->get_width(), screen_.helper().get_monospaced_font_width(50));
  auto narrow = make({"abc", "a"}, true);
  EXPECT_EQ(narrow->get_width(), screen_.helper().get_monospaced_font_width(3));
}

TEST_F(ChooserSelectorTest, EmptyListRefusesEveryMove) {
  auto selector = make({}, true);
  EXPECT_EQ(selector->get_item_count(), 0u);
  EXPECT_FALSE(selector->select_first());
  EXPECT_FALSE(selector->select_last());
  EXPECT_FALSE(selector->select_next());
  EXPECT_FALSE(selector->select_previous());
  EXPECT_FALSE(selector->select_next_page());
  EXPECT_FALSE(selector->select_previous_page());
  // Updating the layer has to work as well when the list has no selected row.
  screen_layer_->update(false);
}

TEST_F(ChooserSelectorTest, PopUpStartsOnTheFirstAlternativeAndKeepsItWhenPickedAgain) {
  auto selector = make({"plain", "multi"}, true);
  ASSERT_TRUE(selector->select_item_named("multi"));
  EXPECT_EQ(selector->selected_item_secondary_id(), "a");
  EXPECT_EQ(selector->selected_item_id(), "none");
  // Down moves from a to b and Return accepts it. The item's own id is not what changes, only its
  // secondary id.
  queue(SDLK_DOWN);
  queue(SDLK_RETURN, 13);
  selector->choose_selected_item_secondary_id(128);
  EXPECT_EQ(selector->selected_item_secondary_id(), "b");
  // The pop-up opens on a again (the id is none of them); accepting a changes nothing.
  queue(SDLK_RETURN, 13);
  selector->choose_selected_item_secondary_id(128);
  EXPECT_EQ(selector->selected_item_secondary_id(), "b");
  // A key left over would mean that a pop-up never opened or closed too early.
  EXPECT_EQ(fed_, pending_.size());
}

TEST_F(ChooserSelectorTest, SingleAlternativeOpensNoPopUp) {
  auto selector = make({"plain"}, true);
  auto item = selector->get_items().front();
  item->add_secondary_id("only");
  // No key is queued, so a pop-up would wait here without end. The one alternative is taken at
  // once, and the item then reports no list of alternatives.
  selector->choose_selected_item_secondary_id(128);
  EXPECT_EQ(selector->selected_item_secondary_id(), "only");
  EXPECT_EQ(item->get_secondary_ids(), nullptr);
}

TEST(ChooserSelectorItemTest, FoldersComeFirstThenCaselessNames) {
  using Item = Layers::Controls::Chooser::ChooserSelectorItem;
  auto folder_b = Item::new_folder("b");
  auto folder_a = Item::new_folder("A");
  auto file_a = Item::new_file("a", std::nullopt);
  EXPECT_LT(folder_a->compare_to(*folder_b), 0);
  // The kind of item outweighs the name: folder b comes before file a.
  EXPECT_LT(folder_b->compare_to(*file_a), 0);
  EXPECT_GT(file_a->compare_to(*folder_a), 0);
  EXPECT_EQ(file_a->get_id(), "a");
  // Without a value the name doubles as the id; with one, the value is the id.
  EXPECT_EQ(Item::new_file("shown", "value")->get_id(), "value");
}

}  // namespace
