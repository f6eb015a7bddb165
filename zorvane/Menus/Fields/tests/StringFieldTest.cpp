/*
 * Checks the text field alone and then through the entry that opens over its value cell in a menu.
 * Unlike a path field, it announces a text equal to the one it holds, and it refuses null after
 * construction. The screen test lines up keys and checks before run_browser plays them, so its
 * captured locals are filled in while the menu runs.
 */
#include "Menus/Fields/StringField.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/TextEntry.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/tests/ScriptedScreenTest.h"
#include "pnd/testing/LogCapture.h"

using Menus::Fields::StringField;

namespace {

std::shared_ptr<StringField> name_field(std::optional<std::string> value,
                                        std::optional<std::string> character_mask = std::nullopt) {
  return std::make_shared<StringField>("name", "Name", std::nullopt, std::move(value),
                                       std::move(character_mask));
}

struct TextCase {
  const char* behaviour;
  // Optional, because a field may be constructed with null although the setters refuse it later.
  std::optional<std::string> value;
  std::string text;
  bool has_value;
};

class StringTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(StringTextTest, ShowsTheTextAndCountsOnlyMoreThanBlanksAsAValue) {
  const TextCase& c = GetParam();
  auto field = name_field(c.value);
  EXPECT_EQ(field->get_value_text(), c.text);
  EXPECT_EQ(field->has_value(), c.has_value);
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), -1);
  // The generic value must carry the text exactly as given, blanks and null included.
  EXPECT_EQ(field->get_field_value(), Quillory::Value::from_string(c.value));
}

// Blanks alone, tabs too, do not make a value, but nothing is trimmed: " a " is shown with both
// its blanks.
INSTANTIATE_TEST_SUITE_P(Fields, StringTextTest,
                         testing::Values(TextCase{"Null", std::nullopt, "", false},
                                         TextCase{"Empty", "", "", false},
                                         TextCase{"Blanks", "  \t ", "  \t ", false},
                                         TextCase{"Text", "Mario", "Mario", true},
                                         TextCase{"TextWithBlanks", " a ", " a ", true}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                           return info.param.behaviour;
                         });

// The log shows that the two setters announce in opposite order: set_value gives "changed" then
// "value", set_field_value gives "value" then "changed".
TEST(StringFieldTest, SettingTheSameTextStillAnnouncesItAndNoTextIsRefused) {
  auto field = name_field(std::string("Mario"));
  std::vector<std::string> log;
  field->signal_changed().connect([&] { log.push_back("changed"); });
  field->signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  field->set_value(std::string("Mario"));
  EXPECT_TRUE(field->has_changes());
  {
    // Each null is refused with one critical message, hence two. Neither reaches the log, and
    // "Mario" stays.
    LibPnd::LogCapture critical;
    field->set_value(std::nullopt);
    field->set_field_value(Quillory::Value::null_string());
    EXPECT_EQ(critical.texts(G_LOG_LEVEL_CRITICAL).size(), 2u);
  }
  EXPECT_EQ(field->get_value(), std::optional<std::string>("Mario"));
  field->set_field_value(Quillory::Value::from_string("Luigi"));
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "value", "value", "changed"}));
}

class StringEntryTest : public ScriptedScreenTest {};

TEST_F(StringEntryTest, EntryOnTheWholeValueCellStoresWhateverItEndsWith) {
  // The mask applies to typed letters and not to the starting text, so the capital M of "Mario"
  // survives.
  auto field = name_field(std::string("Mario"), std::string("[a-z]"));
  auto menu = std::make_shared<Menus::Menu>("Texts");
  menu->add_item(field);
  menu->add_item(Menus::MenuItem::create_cancel_item());
  auto browser = Menus::MenuBrowser::create(menu);
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  std::optional<SDL_Rect> cell;
  // The cell is read in a step of its own before Enter, since a row is selected only once the
  // browser runs.
  check([&] { cell = browser->get_selector()->get_selected_item_value_entry_rect(); });
  enter().check([&] {
    auto entry = std::dynamic_pointer_cast<Layers::Controls::TextEntry>(popup());
    ASSERT_TRUE(entry);
    ASSERT_TRUE(cell);
    EXPECT_EQ(entry->get_id(), "name_entry");
    EXPECT_EQ(entry->get_xpos(), cell->x);
    EXPECT_EQ(entry->get_ypos(), cell->y);
    EXPECT_EQ(entry->get_width(), cell->w) << "as wide as the value cell";
    EXPECT_EQ(entry->get_value(), "Mario");
  });
  // The character mask lets only small letters through.
  type_text("sB1s").shot("string_field_entry").enter().settle().check([&] {
    // Of "sB1s" the B and the 1 are dropped, so "ss" is added to "Mario".
    EXPECT_EQ(field->get_value(), std::optional<std::string>("Marioss"));
    EXPECT_EQ(changes, 1);
  });
  // The x is typed into the entry and then dropped, yet the count rises from 1 to 2 because
  // leaving the entry stores the old text again.
  enter().type('x').escape().settle().check([&] {
    EXPECT_EQ(field->get_value(), std::optional<std::string>("Marioss")) << "Escape restores";
    EXPECT_EQ(changes, 2) << "and still announces";
  });
  escape();
  run_browser(browser);
}

}  // namespace
