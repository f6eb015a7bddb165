/*
 * Drives list editors with scripted key presses and checks what they select, show and write back.
 * A test first queues keys and checks on the fixture's script, then `run` plays them while the
 * editor's own `run` is in progress, so a check sees the state left by the keys queued before it.
 * Two sets of data are compared: the editor's working items, read by `names`, and the caller's
 * list, read by `values`, which takes over the changes when the editor saves. Small editor
 * subclasses answer the permission and editing hooks, so that a test can allow, refuse or log an
 * operation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "Layers/Controls/ListEditor.h"
#include "Layers/Controls/ListEditorParts/ListItemActionType.h"
#include "Layers/Controls/ListEditorParts/ListItemSelector.h"
#include "Layers/Controls/StringListEditor.h"
#include "Layers/Controls/StringSelector.h"
#include "Layers/Controls/TextEntry.h"
#include "Layers/ScreenLayer.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/KeyScript.h"
#include "testsupport/ScreenProbe.h"
#include "testsupport/ScreenShot.h"

using Layers::Controls::ListEditor;
using Layers::Controls::StringListEditor;
using Layers::Controls::StringSelector;
using Layers::Controls::ListEditorParts::ListEditorCore;
using Layers::Controls::ListEditorParts::ListItemActionType;
using Layers::Controls::ListEditorParts::ListItemSelector;

namespace {

using Strings = Quillory::Gee::ArrayList<std::string>;
using Names = std::vector<std::string>;

// The test and the editor share the returned list, so what the editor writes on saving can be read
// through the test's own pointer.
std::shared_ptr<Strings> strings(std::vector<std::string> values) {
  return std::make_shared<Strings>(std::move(values));
}

std::vector<std::string> values(const Quillory::Gee::List<std::string>& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.get(i));
  return out;
}

// Restricts and confirms as told, and logs what its editing operations answered.
class TestStringListEditor : public StringListEditor {
 public:
  TestStringListEditor(std::shared_ptr<ValueList> list,
                       std::optional<std::string> character_mask = std::nullopt)
      : StringListEditor("strings_editor", "Edit List: Names", std::string("Names of things"),
                         std::move(list), std::move(character_mask)) {}

  // The defaults allow every operation and skip the confirmation, so a test sets just the switch
  // it is about.
  bool confirm = false;
  bool editable = true;
  bool deletable = true;
  bool insertable = true;
  bool refuse_delete = false;
  std::vector<std::string> log;

  bool confirm_deletion() override { return confirm; }
  bool can_edit(Item&) override { return editable; }
  bool can_delete(Item&) override { return deletable; }
  bool can_insert() override { return insertable; }
  // Logs before answering, so a refused deletion leaves a line too. Answering false keeps the
  // entry in the editor.
  bool on_delete(Item& item) override {
    log.push_back("delete " + item.get_value());
    return !refuse_delete;
  }
  // The text prompt is the base class's; its answer is passed on unaltered and logged with the
  // index, such as "edit 3 changed".
  bool edit_list_item(Item& item, unsigned index) override {
    const bool changed = StringListEditor::edit_list_item(item, index);
    log.push_back("edit " + std::to_string(index) + (changed ? " changed" : " unchanged"));
    return changed;
  }
};

class ListEditorTest : public testing::Test {
 protected:
  // Puts a screen layer under the editor, so that a test can check that the editor took its own
  // layers away and left this one on top.
  ListEditorTest() { helper().push_screen_layer(base_, false); }

  InterfaceHelper& helper() const { return screen_.helper(); }

  // Reads the editor's working items, which differ from the caller's list between an edit and the
  // save.
  static std::vector<std::string> names(const ListEditorCore& editor) {
    std::vector<std::string> out;
    for (const auto& item : *editor.get_items()) out.push_back(item->get_name());
    return out;
  }
  static unsigned selected(const ListEditorCore& editor) {
    return editor.get_item_selector()->get_selected_index();
  }
  // The rows of the pop-up open now; empty when none is.
  std::vector<std::string> popup_rows() const {
    std::vector<std::string> rows;
    // The cast fails for a layer of another kind, such as the text prompt of an entry, and the
    // result is then empty as well.
    if (auto popup = std::dynamic_pointer_cast<StringSelector>(helper().peek_layer())) {
      for (unsigned i = 0; i < popup->get_item_count(); ++i)
        rows.push_back(popup->get_item_name(i));
    }
    return rows;
  }
  // Unlike `popup_rows`, works for any kind of layer, so it also identifies the text prompt of an
  // entry.
  std::string popup_id() const {
    auto layer = helper().peek_layer();
    return layer ? layer->get_id() : "<none>";
  }
  // Opens the action pop-up on the selected entry and accepts its row at index.
  void action(int index) {
    // The second argument is the character that comes with the key: 13 for Return, and elsewhere
    // 27 for Escape and 8 for Backspace. The pop-up starts on its first row, so index Downs reach
    // the row wanted.
    script_.key(SDLK_RETURN, 13);
    for (int i = 0; i < index; ++i) script_.key(SDLK_DOWN);
    script_.key(SDLK_RETURN, 13);
  }
  // Page Down takes the focus to the menu, whose first item cancels and whose second saves. The
  // entries must have the focus when these keys arrive, with no pop-up open and no move in
  // progress.
  void save() { script_.key(SDLK_PAGEDOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13); }
  // Plays what has been queued so far and returns the editor's answer, true when it saved. Queued
  // checks hold references to the test's locals, so a test with a loop has to call this within the
  // same pass that queued them.
  bool run(ListEditorCore& editor) {
    bool result = false;
    script_.run([&] { result = editor.run(); });
    return result;
  }

  // Members are built in the order of declaration, and `script_` takes its helper from `screen_`,
  // so `screen_` has to stay ahead of it.
  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  KeyScript script_{screen_.helper()};
};

// Row numbers in the action pop-up when all five actions are offered. An action that isn't allowed
// has no row and shifts those after it: without the two inserts, Move would be row 2.
constexpr int kEdit = 0, kInsertAbove = 1, kInsertBelow = 2, kDelete = 3, kMove = 4;

TEST_F(ListEditorTest, InsertAboveAndBelowThenSaveRewritesTheCallersList) {
  auto list = strings({"b", "d"});
  auto editor = std::make_shared<TestStringListEditor>(list);
  script_.key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(popup_id(), "item_action_selector");
    EXPECT_EQ(popup_rows(),
              (std::vector<std::string>{"Edit", "Insert Above", "Insert Below", "Delete", "Move"}));
    // The pop-up opens at the right edge of the selected row, level with the top of the rectangle
    // the editor reports.
    auto popup = std::dynamic_pointer_cast<StringSelector>(helper().peek_layer());
    const SDL_Rect rect = editor->get_selected_item_rect();
    EXPECT_EQ(popup->get_x(), rect.x + rect.w);
    EXPECT_EQ(popup->get_y(), rect.y);
  });
  // One Down goes from Edit to Insert Above. The new entry takes the selected index, 0, and the
  // prompt's id carries that index.
  script_.key(SDLK_DOWN).key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(popup_id(), "strings_editor_item_0");
  });
  script_.type("a").key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(names(*editor), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(selected(*editor), 0u);
  });
  // From "a" at 0, Down selects "b" at 1; inserting below it puts "c" at 2 and selects it.
  script_.key(SDLK_DOWN);
  action(kInsertBelow);
  script_.type("c").key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(names(*editor), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(selected(*editor), 2u);
  });
  // Down selects "d" at 3, the last entry, so inserting below it has to append at 4.
  script_.key(SDLK_DOWN);
  action(kInsertBelow);
  script_.type("e").key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(names(*editor), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(selected(*editor), 4u);
    EXPECT_EQ(values(*list), (std::vector<std::string>{"b", "d"})) << "untouched before Save";
  });
  save();
  EXPECT_TRUE(run(*editor));
  EXPECT_EQ(values(*list), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // The editor's layers are gone again and the fixture's layer is back on top.
  EXPECT_EQ(helper().peek_screen_layer(), base_);
}

// Both ways of leaving the prompt without text, Return and Escape, have to undo the insertion,
// whichever side the entry went in.
TEST_F(ListEditorTest, InsertedEntryLeftEmptyIsRemovedAgain) {
  const struct {
    int action;
    SDLKey leave_with;
  } cases[] = {{kInsertAbove, SDLK_RETURN},
               {kInsertAbove, SDLK_ESCAPE},
               {kInsertBelow, SDLK_RETURN},
               {kInsertBelow, SDLK_ESCAPE}};
  for (const auto& c : cases) {
    auto list = strings({"a", "b"});
    auto editor = std::make_shared<TestStringListEditor>(list);
    action(c.action);
    // The new entry is already in the working items while its text is being asked for, hence three
    // names here and two after the prompt closes.
    script_.check([&] { EXPECT_EQ(names(*editor).size(), 3u); });
    script_.key(c.leave_with, c.leave_with == SDLK_RETURN ? 13 : 27).check([&] {
      EXPECT_EQ(names(*editor), (std::vector<std::string>{"a", "b"}));
    });
    save();
    EXPECT_TRUE(run(*editor));
    EXPECT_EQ(values(*list), (std::vector<std::string>{"a", "b"}));
    // The log gets a line from an edit and from a deletion; a single line means that inserting and
    // taking back didn't go through both.
    EXPECT_EQ(editor->log.size(), 1u);
  }
}

TEST_F(ListEditorTest, EditTakesOnlyAChangedText) {
  auto list = strings({"alpha", "beta", "gamma", "delta"});
  auto editor = std::make_shared<TestStringListEditor>(list);
  // Three Downs from the first entry select "delta" at index 3.
  script_.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_DOWN);
  action(kEdit);
  script_.check([&] { EXPECT_EQ(popup_id(), "strings_editor_item_3"); });
  // Backspace removes the last letter, so "delta" becomes "delt" and then "deltX".
  script_.key(SDLK_BACKSPACE, 8).type("X").key(SDLK_RETURN, 13);
  action(kEdit);
  // Escape drops the typed text, so "deltX" stays although "deltY" was in the prompt.
  script_.key(SDLK_BACKSPACE, 8).type("Y").key(SDLK_ESCAPE, 27);
  action(kEdit);
  // Typing the removed "X" again ends with the same text, which counts as unchanged even though it
  // was accepted with Return.
  script_.key(SDLK_BACKSPACE, 8).type("X").key(SDLK_RETURN, 13);
  save();
  EXPECT_TRUE(run(*editor));
  EXPECT_EQ(values(*list), (std::vector<std::string>{"alpha", "beta", "gamma", "deltX"}));
  EXPECT_EQ(editor->log,
            (std::vector<std::string>{"edit 3 changed", "edit 3 unchanged", "edit 3 unchanged"}));
}

TEST_F(ListEditorTest, CharacterMaskLimitsWhatEntriesTake) {
  auto list = strings({"one"});
  auto editor = std::make_shared<TestStringListEditor>(list, "[[:alnum:] ]");
  action(kEdit);
  // The text goes after the existing "one". The mask lets letters, digits and spaces through, so
  // "-", "_" and "!" are dropped and " abc2" is added.
  script_.type(" a-b_c!2").key(SDLK_RETURN, 13);
  save();
  EXPECT_TRUE(run(*editor));
  EXPECT_EQ(values(*list), (std::vector<std::string>{"one abc2"}));
}

TEST_F(ListEditorTest, DeleteWithConfirmationNeedsTheConfirmRow) {
  // The confirming row is the eighth of ten, index 7, so seven Downs reach it and eight land on a
  // cancel row again. Accepting the first row, as a hasty second Return would, deletes nothing.
  const struct {
    const char* name;
    std::vector<SDLKey> keys;
    bool deleted;
  } cases[] = {
      {"first row", {SDLK_RETURN}, false},
      {"escape", {SDLK_ESCAPE}, false},
      {"home", {SDLK_HOME}, false},
      {"the row after confirm",
       {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN,
        SDLK_RETURN},
       false},
      {"confirm",
       {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN},
       true},
  };
  for (const auto& c : cases) {
    auto list = strings({"a", "b", "c"});
    auto editor = std::make_shared<TestStringListEditor>(list);
    editor->confirm = true;
    script_.key(SDLK_DOWN);
    action(kDelete);
    script_.check([&] {
      EXPECT_EQ(popup_id(), "delete_confirmation") << c.name;
      EXPECT_EQ(popup_rows(),
                (std::vector<std::string>{".. cancel", ".. cancel", ".. cancel", ".. cancel",
                                          ".. cancel", ".. cancel", ".. cancel", "!! Confirm",
                                          ".. cancel", ".. cancel"}));
    });
    // Home and Down produce no character and pass 0.
    for (SDLKey k : c.keys) script_.key(k, k == SDLK_RETURN ? 13 : k == SDLK_ESCAPE ? 27 : 0);
    save();
    EXPECT_TRUE(run(*editor)) << c.name;
    EXPECT_EQ(values(*list), (c.deleted ? Names{"a", "c"} : Names{"a", "b", "c"})) << c.name;
    // `on_delete` is reached after the confirmation, so a cancelled one leaves the log empty.
    EXPECT_EQ(editor->log,
              c.deleted ? std::vector<std::string>{"delete b"} : std::vector<std::string>{})
        << c.name;
  }
}

TEST_F(ListEditorTest, DeleteWithoutConfirmationAsksTheSubclass) {
  for (const bool refuse : {false, true}) {
    auto list = strings({"a", "b", "c"});
    auto editor = std::make_shared<TestStringListEditor>(list);
    editor->refuse_delete = refuse;
    // Up on the first entry wraps round to the last, "c" at index 2.
    script_.key(SDLK_UP);
    action(kDelete);
    script_.check([&] {
      // Deleting the last entry selects the one above it.
      EXPECT_EQ(selected(*editor), refuse ? 2u : 1u);
    });
    save();
    EXPECT_TRUE(run(*editor));
    // The refusal is visible in the saved list too: saving writes all three entries back.
    EXPECT_EQ(values(*list), (refuse ? Names{"a", "b", "c"} : Names{"a", "b"}));
  }
}

TEST_F(ListEditorTest, MovedEntryTravelsWithTheCursorAndEscapePutsItBack) {
  // Return and End drop the entry where it is; Escape and Home put it back at index 1, where it
  // started, and select it there.
  const struct {
    SDLKey finish;
    std::vector<std::string> names;
    unsigned selected;
  } cases[] = {{SDLK_RETURN, {"a", "c", "b"}, 2},
               {SDLK_END, {"a", "c", "b"}, 2},
               {SDLK_ESCAPE, {"a", "b", "c"}, 1},
               {SDLK_HOME, {"a", "b", "c"}, 1}};
  for (const auto& c : cases) {
    auto list = strings({"a", "b", "c"});
    auto editor = std::make_shared<TestStringListEditor>(list);
    script_.key(SDLK_DOWN);
    action(kMove);
    // "b" goes from index 1 to 2 and "c" closes up behind it. The working items change with each
    // step, not when the move is finished.
    script_.key(SDLK_DOWN).check([&] {
      EXPECT_TRUE(editor->get_moving());
      EXPECT_EQ(names(*editor), (std::vector<std::string>{"a", "c", "b"}));
      // The moved row is drawn on the highlight colour.
      const SDL_Rect rect = editor->get_selected_item_rect();
      // The rectangle starts 5 pixels above the row, so adding 5 gives the row's top edge and 1
      // more a pixel inside it. The right end is probed to find the bar's colour and not the
      // text's.
      EXPECT_EQ(ScreenProbe::pixel(rect.x + rect.w - 1, rect.y + 5 + 1),
                ScreenProbe::from_sdl(helper().get_highlight_color()));
    });
    // No wrapping while moving.
    script_.key(SDLK_DOWN).check([&] {
      EXPECT_EQ(names(*editor), (std::vector<std::string>{"a", "c", "b"}));
      EXPECT_EQ(selected(*editor), 2u);
    });
    script_.key(c.finish, c.finish == SDLK_RETURN   ? 13
                          : c.finish == SDLK_ESCAPE ? 27
                                                    : 0)
        .check([&] {
          EXPECT_FALSE(editor->get_moving());
          EXPECT_EQ(names(*editor), c.names);
          EXPECT_EQ(selected(*editor), c.selected);
          // With the move over, the same spot has the white of an ordinary selection.
          const SDL_Rect rect = editor->get_selected_item_rect();
          EXPECT_EQ(ScreenProbe::pixel(rect.x + rect.w - 1, rect.y + 5 + 1),
                    ScreenProbe::from_sdl(helper().get_white_color()));
        });
    save();
    EXPECT_TRUE(run(*editor));
    EXPECT_EQ(values(*list), c.names);
  }
}

// Left and Right go by pages. At the first entry neither Up nor Left has anywhere to go, and
// wrapping would have turned the list round to "b", "a".
TEST_F(ListEditorTest, MovingTheFirstEntryUpDoesNothing) {
  auto list = strings({"a", "b"});
  auto editor = std::make_shared<TestStringListEditor>(list);
  action(kMove);
  script_.key(SDLK_UP).key(SDLK_LEFT).check([&] {
    EXPECT_EQ(names(*editor), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(selected(*editor), 0u);
  });
  // A page down stops at the last entry in a list this short, so "a" goes from 0 to 1.
  script_.key(SDLK_RIGHT).check([&] {
    EXPECT_EQ(names(*editor), (std::vector<std::string>{"b", "a"}));
  });
  script_.key(SDLK_RETURN, 13);
  save();
  EXPECT_TRUE(run(*editor));
  EXPECT_EQ(values(*list), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ListEditorTest, OnlySaveOrLeavingWithSaveOnReturnWritesTheList) {
  // Page Down, Tab and Space each take the focus from the entries to the menu. The second Down in
  // the End case stays on the save item, because the menu doesn't wrap. With save-on-return set,
  // Escape saves, but the cancel item still discards.
  const struct {
    const char* name;
    bool save_on_return;
    std::vector<SDLKey> keys;
    bool saved;
  } cases[] = {
      {"cancel item", false, {SDLK_PAGEDOWN, SDLK_RETURN}, false},
      {"cancel item, tab", false, {SDLK_TAB, SDLK_RETURN}, false},
      {"escape", false, {SDLK_ESCAPE}, false},
      {"home", false, {SDLK_HOME}, false},
      {"save item", false, {SDLK_SPACE, SDLK_DOWN, SDLK_RETURN}, true},
      {"save item by end", false, {SDLK_PAGEDOWN, SDLK_DOWN, SDLK_DOWN, SDLK_END}, true},
      {"escape, save on return", true, {SDLK_ESCAPE}, true},
      {"cancel item, save on return", true, {SDLK_PAGEDOWN, SDLK_RETURN}, false},
  };
  for (const auto& c : cases) {
    auto list = strings({"a", "b", "c"});
    auto editor = std::make_shared<TestStringListEditor>(list);
    editor->set_save_on_return(c.save_on_return);
    // Deleting "a" leaves "b", "c" with "b" selected. Down selects "c", and moving it up gives
    // "c", "b", so both a deletion and a move are pending when the case's keys arrive.
    action(kDelete);
    script_.key(SDLK_DOWN);
    action(kMove);
    script_.key(SDLK_UP).key(SDLK_RETURN, 13);
    script_.check([&] { EXPECT_EQ(names(*editor), (std::vector<std::string>{"c", "b"})); });
    for (SDLKey k : c.keys) script_.key(k, k == SDLK_RETURN ? 13 : k == SDLK_ESCAPE ? 27 : 0);
    // The returned answer and the contents of the caller's list have to agree: false goes with an
    // untouched list.
    EXPECT_EQ(run(*editor), c.saved) << c.name;
    EXPECT_EQ(values(*list), (c.saved ? Names{"c", "b"} : Names{"a", "b", "c"})) << c.name;
  }
}

TEST_F(ListEditorTest, FocusMovesBetweenEntriesAndMenu) {
  auto list = strings({"a", "b"});
  auto editor = std::make_shared<TestStringListEditor>(list);
  auto white = ScreenProbe::from_sdl(helper().get_white_color());
  // Probes just inside the left end of the selected row, which is white as long as the entries
  // show their selection.
  auto entry_bar = [&] {
    const SDL_Rect rect = editor->get_selected_item_rect();
    return ScreenProbe::pixel(rect.x + 1, rect.y + 5 + 1);
  };
  // Probes the menu's first row, so it tells whether the menu has the focus only while its first
  // item is the selected one.
  auto menu_bar = [&] {
    return ScreenProbe::pixel(ListEditorCore::MENU_SELECTOR_XPOS + 1, editor->get_menu_ypos() + 1);
  };
  script_.check([&] {
    EXPECT_FALSE(editor->get_menu_focused());
    EXPECT_EQ(entry_bar(), white);
    EXPECT_NE(menu_bar(), white);
  });
  // One selection is shown at a time: the entry's bar goes dark when the menu's turns white.
  script_.key(SDLK_PAGEDOWN).check([&] {
    EXPECT_TRUE(editor->get_menu_focused());
    EXPECT_NE(entry_bar(), white);
    EXPECT_EQ(menu_bar(), white);
  });
  // The menu does not wrap, and letters do not select entries while it has the focus.
  script_.key(SDLK_UP).type("b").check([&] {
    EXPECT_EQ(editor->get_menu_selector()->get_selected_index(), 0);
    EXPECT_EQ(selected(*editor), 0u);
  });
  // Page Down keeps the focus in the menu when it is already there, while Space hands it back to
  // the entries.
  script_.key(SDLK_PAGEDOWN).key(SDLK_SPACE).check([&] {
    EXPECT_FALSE(editor->get_menu_focused());
    EXPECT_EQ(entry_bar(), white);
    EXPECT_NE(menu_bar(), white);
  });
  // Page Up with the entries focused doesn't go to the menu.
  script_.key(SDLK_PAGEUP).check([&] { EXPECT_FALSE(editor->get_menu_focused()); });
  script_.key(SDLK_ESCAPE, 27);
  EXPECT_FALSE(run(*editor));
}

TEST_F(ListEditorTest, EmptyListInsertsStraightAway) {
  for (const bool typed : {true, false}) {
    auto list = strings({});
    auto editor = std::make_shared<TestStringListEditor>(list);
    // Inserting is switched off, yet Return on an empty list still opens the prompt: the
    // permission isn't applied here.
    editor->insertable = false;
    script_.check([&] {
      // The width follows the 25 characters of the placeholder text, as there are no names to
      // measure.
      EXPECT_EQ(editor->get_item_selector()->get_max_characters(),
                ListItemSelector::EMPTY_LIST_CHARACTERS);
      // The one row is the white bar of "(Empty List): Insert Item".
      const SDL_Rect rect = editor->get_selected_item_rect();
      EXPECT_EQ(ScreenProbe::pixel(rect.x + rect.w - 1, rect.y + 5 + 1),
                ScreenProbe::from_sdl(helper().get_white_color()));
    });
    script_.key(SDLK_RETURN, 13).check([&] { EXPECT_EQ(popup_id(), "strings_editor_item_0"); });
    if (typed) script_.type("new");
    // Return without any text leaves the list empty, as in a list that had entries, and saving
    // then writes an empty list.
    script_.key(SDLK_RETURN, 13).check([&] {
      EXPECT_EQ(names(*editor),
                typed ? std::vector<std::string>{"new"} : std::vector<std::string>{});
    });
    save();
    EXPECT_TRUE(run(*editor));
    EXPECT_EQ(values(*list), (typed ? Names{"new"} : Names{}));
  }
}

TEST_F(ListEditorTest, ActionPopupOffersOnlyWhatIsAllowed) {
  // Move needs at least two entries, so the cases with just "a" lack it even when everything else
  // is allowed. If no action is left, no pop-up opens at all.
  const struct {
    std::vector<std::string> list;
    bool editable, deletable, insertable;
    std::vector<std::string> rows;
  } cases[] = {
      {{"a"}, true, true, true, {"Edit", "Insert Above", "Insert Below", "Delete"}},
      {{"a", "b"}, true, true, false, {"Edit", "Delete", "Move"}},
      {{"a", "b"}, false, false, true, {"Insert Above", "Insert Below", "Move"}},
      {{"a"}, true, false, false, {"Edit"}},
      {{"a"}, false, false, false, {}},
  };
  for (const auto& c : cases) {
    auto list = strings(c.list);
    auto editor = std::make_shared<TestStringListEditor>(list);
    editor->editable = c.editable;
    editor->deletable = c.deletable;
    editor->insertable = c.insertable;
    script_.key(SDLK_RETURN, 13).check([&] {
      EXPECT_EQ(popup_rows(), c.rows);
      EXPECT_EQ(popup_id(), c.rows.empty() ? "<none>" : "item_action_selector");
    });
    // Escape leaves the pop-up choosing nothing, or the editor when none opened.
    script_.key(SDLK_ESCAPE, 27);
    // With a pop-up open the first Escape closes just that, and a second is needed to leave the
    // editor.
    if (!c.rows.empty()) script_.key(SDLK_ESCAPE, 27);
    EXPECT_FALSE(run(*editor));
    EXPECT_EQ(values(*list), c.list);
    EXPECT_TRUE(editor->log.empty());
  }
}

TEST_F(ListEditorTest, TypingSelectsWithinTheFirstRunOfMatchesFromTheFirstEntry) {
  // `selections` holds the selected index after each typed letter. Repeating a letter cycles
  // within the first unbroken run: "b1", "b2" give 1, 2, 1, but with "c" between them "b2" is not
  // reached. Another letter starts the count anew, so "bcb" gives 0, 2, 0. Case matters: "b"
  // doesn't find "B" and the selection stays.
  const struct {
    std::vector<std::string> list;
    unsigned start;
    std::string typed;
    std::vector<unsigned> selections;
  } cases[] = {
      {{"a", "b1", "b2", "c"}, 0, "bbb", {1, 2, 1}},
      {{"x", "b1", "c", "b2"}, 0, "bbb", {1, 1, 1}},
      // The first entry is found like any other.
      {{"apple", "banana"}, 1, "a", {0}},
      {{"b1", "b2", "c"}, 2, "bbb", {0, 1, 0}},
      {{"b1", "b2", "c"}, 2, "bcb", {0, 2, 0}},
      {{"a", "B"}, 0, "b", {0}},
      {{"a", "B"}, 0, "B", {1}},
      {{"a", "7up"}, 0, "7", {1}},
  };
  for (const auto& c : cases) {
    auto list = strings(c.list);
    auto editor = std::make_shared<TestStringListEditor>(list);
    for (unsigned i = 0; i < c.start; ++i) script_.key(SDLK_DOWN);
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      // The index is captured by value because the check runs after this loop has ended, when a
      // reference to it would dangle.
      script_.type(c.typed.substr(i, 1)).check([&, i] {
        EXPECT_EQ(selected(*editor), c.selections[i]) << c.list[0] << " " << c.typed << " " << i;
      });
    }
    script_.key(SDLK_ESCAPE, 27);
    run(*editor);
  }
}

// Numbers named by a function; new ones count up, editing adds ten.
class NumberListEditor : public ListEditor<int> {
 public:
  // Zero gets an empty name, which gives the tests a row without text.
  explicit NumberListEditor(std::shared_ptr<ValueList> list)
      : ListEditor<int>(
            "numbers_editor", "Numbers", std::nullopt, std::move(list),
            [](const int& n) { return n == 0 ? std::string() : "#" + std::to_string(n); }) {}

  // Supplies a value without asking, so an insertion needs no typing. The rectangle for placing a
  // prompt is ignored.
  bool create_item(const SDL_Rect&, int& value) override {
    value = ++made_;
    return true;
  }
  bool edit_list_item(Item& item, unsigned) override {
    item.set_value(item.get_value() + 10);
    return true;
  }

 private:
  // Raised before use, so the first value made is 1 and the unnamed 0 isn't produced.
  int made_ = 0;
};

TEST_F(ListEditorTest, GenericEditorNamesValuesThroughItsFunction) {
  // The middle value, 0, is the one without a name.
  auto list = std::make_shared<Quillory::Gee::ArrayList<int>>(std::vector<int>{5, 0, 7});
  auto editor = std::make_shared<NumberListEditor>(list);
  script_.check([&] {
    EXPECT_EQ(names(*editor), (std::vector<std::string>{"#5", "", "#7"}));
    // The unnamed row draws no text.
    const SDL_Rect rect = editor->get_selected_item_rect();
    // One row height below the selected row's top is the second row. Counting pixels that aren't
    // black there finds none.
    EXPECT_EQ(ScreenProbe::count_not(ScreenProbe::Rgb{}, rect.x,
                                     rect.y + 5 + editor->get_item_selector()->get_row_height(),
                                     rect.w, helper().get_monospaced_font_height()),
              0);
  });
  // Editing adds ten, so 5 becomes 15.
  action(kEdit);
  // The new value passes through `edit_list_item` as well: it is created as 1 and comes out as 11,
  // at index 1 below the edited entry.
  action(kInsertBelow);
  script_.check([&] {
    EXPECT_EQ(names(*editor), (std::vector<std::string>{"#15", "#11", "", "#7"}));
  });
  save();
  EXPECT_TRUE(run(*editor));
  // The values themselves are written back, so 0 survives although its name is empty.
  EXPECT_EQ(list->items(), (std::vector<int>{15, 11, 0, 7}));
}

TEST_F(ListEditorTest, LongNamesAreCutAtFiftyCharacters) {
  // The long name is 10 characters over the limit, and the short one shows that the widest entry
  // sets the width.
  auto list = strings({std::string(60, 'x'), "short"});
  auto editor = std::make_shared<TestStringListEditor>(list);
  const int char_width = helper().get_monospaced_font_width(1);
  script_.check([&] {
    auto& selector = *editor->get_item_selector();
    EXPECT_EQ(selector.get_max_characters(), 50);
    EXPECT_EQ(selector.get_width(), 50 * char_width);
    const SDL_Rect rect = editor->get_selected_item_rect();
    const int text_y = rect.y + 5;
    const ScreenProbe::Rgb black{};
    EXPECT_GT(ScreenProbe::count_not(black, rect.x, text_y, rect.w, rect.h + 10), 0);
    // Looks at a strip ten characters wide to the right of the row, just where the other ten
    // letters would appear if they weren't cut.
    EXPECT_EQ(ScreenProbe::count_not(black, rect.x + rect.w, text_y, 10 * char_width, 10), 0)
        << "nothing drawn past the fiftieth character";
  });
  script_.key(SDLK_ESCAPE, 27);
  run(*editor);
}

TEST_F(ListEditorTest, ScreenshotsOfTheEditorAndItsActionPopup) {
  auto list = strings({"Arcade", "Board games", "Emulators", "Puzzle", "Shooters"});
  auto editor = std::make_shared<TestStringListEditor>(list);
  // Two Downs select "Emulators", index 2.
  script_.key(SDLK_DOWN).key(SDLK_DOWN).shot("list_editor");
  script_.key(SDLK_RETURN, 13).key(SDLK_DOWN).shot("list_editor_action_popup");
  // The pop-up is on Insert Above, row 1; three more Downs reach Move, row 4. After Return, Down
  // carries "Emulators" below "Puzzle".
  script_.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13).key(SDLK_DOWN);
  // The first Escape cancels the move and the second leaves the editor, so the list is unchanged.
  script_.shot("list_editor_moving").key(SDLK_ESCAPE, 27).key(SDLK_ESCAPE, 27);
  EXPECT_FALSE(run(*editor));
  EXPECT_EQ(values(*list),
            (std::vector<std::string>{"Arcade", "Board games", "Emulators", "Puzzle", "Shooters"}));
}

TEST_F(ListEditorTest, LongListKeepsItsRenderingsBoundedWhileMovingThroughIt) {
  std::vector<std::string> many;
  for (int i = 0; i < 1000; ++i) many.push_back("entry " + std::to_string(i));
  auto list = strings(many);
  auto editor = std::make_shared<TestStringListEditor>(list);
  std::size_t most = 0;
  // Right goes a page at a time and doesn't wrap at the end, so spare presses stay on the last
  // entry, 999.
  for (int i = 0; i < 120; ++i) {
    script_.key(SDLK_RIGHT).check([&] {
      // Sampled after each page, because the bound has to hold on the way through the list and not
      // just at its end.
      most = std::max(most, editor->get_item_selector()->get_rendered_row_count());
    });
  }
  script_.check([&] {
    EXPECT_EQ(selected(*editor), 999u);
    // The last entry's row is the selected white bar with its name on it.
    const SDL_Rect rect = editor->get_selected_item_rect();
    EXPECT_EQ(ScreenProbe::pixel(rect.x + rect.w - 1, rect.y + 5 + 1),
              ScreenProbe::from_sdl(helper().get_white_color()));
    // Pixels that aren't white inside the white bar show that the name was drawn on it.
    EXPECT_GT(
        ScreenProbe::count_not(ScreenProbe::from_sdl(helper().get_white_color()), rect.x,
                               rect.y + 5, rect.w - 1, helper().get_monospaced_font_height() - 1),
        0);
  });
  // Down, unlike paging, wraps from 999 to 0.
  script_.key(SDLK_DOWN).check([&] { EXPECT_EQ(selected(*editor), 0u); });
  save();
  EXPECT_TRUE(run(*editor));
  const auto visible = static_cast<std::size_t>(editor->get_item_selector()->get_visible_items());
  // The bound depends on the rows that fit the window, not on the 1000 entries. The count leaves
  // out the selected row, whose rendering is held separately.
  EXPECT_LE(most, 4 * visible);
  EXPECT_EQ(values(*list), many);
}

TEST_F(ListEditorTest, SecondRunReusesTheItemsAndStartsUnsaved) {
  auto list = strings({"a", "b"});
  auto editor = std::make_shared<TestStringListEditor>(list);
  // Saving ends the first run with the menu focused, so the second run shows that the focus is set
  // back to the entries.
  save();
  EXPECT_TRUE(run(*editor));
  script_.check([&] {
    EXPECT_FALSE(editor->get_menu_focused());
    EXPECT_EQ(selected(*editor), 0u);
  });
  script_.key(SDLK_ESCAPE, 27);
  // The answer is false although the same editor saved before: the earlier result isn't carried
  // over.
  EXPECT_FALSE(run(*editor));
  EXPECT_EQ(values(*list), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ListEditorTest, HelpShowsInTheStatusLine) {
  // The editor isn't run here; its header and status line already have their texts after
  // construction.
  auto editor = std::make_shared<TestStringListEditor>(strings({"a"}));
  EXPECT_EQ(editor->get_status()->get_help(), std::optional<std::string>("Names of things"));
  EXPECT_EQ(editor->get_header()->get_center(), std::optional<std::string>("Edit List: Names"));
}

TEST(ListItemActionTypeTest, NamesAndUnknownNames) {
  const struct {
    ListItemActionType action;
    const char* name;
  } cases[] = {{ListItemActionType::NONE, ""},
               {ListItemActionType::EDIT, "Edit"},
               {ListItemActionType::INSERT_ABOVE, "Insert Above"},
               {ListItemActionType::INSERT_BELOW, "Insert Below"},
               {ListItemActionType::DELETE, "Delete"},
               {ListItemActionType::MOVE, "Move"}};
  // Checks both directions, including the empty name, which stands for NONE and is found without
  // counting as unknown.
  for (const auto& c : cases) {
    EXPECT_EQ(Layers::Controls::ListEditorParts::list_item_action_type_name(c.action), c.name);
    EXPECT_EQ(Layers::Controls::ListEditorParts::list_item_action_type_from_name(c.name), c.action);
  }
  // Has to exist before the lookup below, so that the warning is captured.
  LibPnd::LogCapture log;
  EXPECT_EQ(Layers::Controls::ListEditorParts::list_item_action_type_from_name("Rename"),
            ListItemActionType::NONE);
  EXPECT_EQ(log.texts(G_LOG_LEVEL_WARNING),
            (std::vector<std::string>{
                "ListItemActionType:24: No ListItemActionType found for action name 'Rename'."}));
  const auto type = quillory_type(ListItemActionType::NONE);
  EXPECT_EQ(type.name(), "LayersControlsListListItemActionType");
  // Stops the test here on a wrong count, since the next line reads the third member,
  // INSERT_ABOVE, by its position.
  ASSERT_EQ(type.members().size(), 6u);
  EXPECT_EQ(type.members().at(2).nick, "insert-above");
}

}  // namespace
