#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/ValueSelectorBase.h"
#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/EnumField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/tests/GadgetFixture.h"
#include "Menus/tests/ScriptedScreenTest.h"

using GadgetFixture::Speed;
using Menus::Fields::BooleanField;
using Menus::Fields::EnumField;
using Menus::Fields::MenuItemField;
using Menus::Fields::StringSelectionField;

namespace {

enum class Lonely { ONLY = 4 };
Quillory::Type quillory_type(Lonely) {
  static const Quillory::Type type =
      Quillory::EnumBuilder<Lonely>("TestLonely").value(Lonely::ONLY, "only").build();
  return type;
}

// Two nicks for one number.
enum class Twin { FIRST = 1, SECOND = 1, OTHER = 2 };
Quillory::Type quillory_type(Twin) {
  static const Quillory::Type type = Quillory::EnumBuilder<Twin>("TestTwin")
                                         .value(Twin::FIRST, "TEST_TWIN_FIRST", "first")
                                         .value(Twin::SECOND, "TEST_TWIN_SECOND", "second")
                                         .value(Twin::OTHER, "TEST_TWIN_OTHER", "other-one")
                                         .build();
  return type;
}

Quillory::Type speed_type() { return quillory_type(Speed{}); }

std::shared_ptr<EnumField> speed_field(int number) {
  return EnumField::create("speed", "Speed", std::nullopt,
                           Quillory::Value::from_enum(speed_type(), number));
}

const std::vector<std::string> kFruit = {"Apple", "Banana", "Cherry"};

std::shared_ptr<StringSelectionField> fruit_field(std::optional<std::string> value,
                                                  std::vector<std::string> items = kFruit) {
  return std::make_shared<StringSelectionField>("fruit", "Fruit", std::nullopt, std::move(items),
                                                value);
}

struct TextCase {
  const char* behaviour;
  std::function<std::shared_ptr<MenuItemField>()> make;
  std::string text;
  int minimum_column;
  bool has_value;
};

class ChoiceTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ChoiceTextTest, ShowsTheChoiceAndAsksForTheLongestText) {
  const TextCase& c = GetParam();
  auto field = c.make();
  EXPECT_EQ(field->get_value_text(), c.text);
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), c.minimum_column);
  EXPECT_EQ(field->has_value(), c.has_value);
  EXPECT_FALSE(field->has_changes()) << "construction announces nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ChoiceTextTest,
    testing::Values(
        TextCase{"BooleanTrue",
                 [] {
                   return std::make_shared<BooleanField>("sound", "Sound", std::nullopt, true, "On",
                                                         "Off");
                 },
                 "On", 5, true},
        TextCase{"BooleanFalseLongText",
                 [] {
                   return std::make_shared<BooleanField>("sound", "Sound", std::nullopt, false,
                                                         "Enabled", "Disabled");
                 },
                 "Disabled", 5, true},
        TextCase{"EnumByNick", [] { return speed_field(5); }, "warp", 4, true},
        TextCase{"EnumUnknownNumberShowsTheFirst", [] { return speed_field(3); }, "slow", 4, true},
        TextCase{"EnumSharedNumberTakesTheLastMember",
                 [] {
                   return EnumField::create("twin", "Twin", std::nullopt,
                                            Quillory::Value::from_enum(quillory_type(Twin{}), 1));
                 },
                 "second", 9, true},
        TextCase{"SelectionChosen", [] { return fruit_field("Cherry"); }, "Cherry", 6, true},
        TextCase{"SelectionUnknownValueChoosesNothing", [] { return fruit_field("Durian"); }, "", 6,
                 false},
        TextCase{"SelectionWithoutItems", [] { return fruit_field(std::nullopt, {}); }, "", 0,
                 false}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.behaviour; });

struct StepCase {
  const char* behaviour;
  std::function<std::shared_ptr<MenuItemField>()> make;
  bool right;
  bool moved;
  std::string text;
};

class ChoiceStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(ChoiceStepTest, StepsWithoutWrapping) {
  const StepCase& c = GetParam();
  auto field = c.make();
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  EXPECT_EQ(c.right ? field->select_next() : field->select_previous(), c.moved);
  EXPECT_EQ(field->get_value_text(), c.text);
  EXPECT_EQ(changes, c.moved ? 1 : 0);
}

std::shared_ptr<MenuItemField> sound(bool value) {
  return std::make_shared<BooleanField>("sound", "Sound", std::nullopt, value, "On", "Off");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ChoiceStepTest,
    testing::Values(
        StepCase{"BooleanRightFlips", [] { return sound(true); }, true, true, "Off"},
        StepCase{"BooleanLeftFlipsToo", [] { return sound(false); }, false, true, "On"},
        StepCase{"EnumRight", [] { return speed_field(0); }, true, true, "fast"},
        StepCase{"EnumRightAtTheLast", [] { return speed_field(5); }, true, false, "warp"},
        StepCase{"EnumLeftAtTheFirst", [] { return speed_field(0); }, false, false, "slow"},
        StepCase{"SelectionNoneRightTakesTheFirst", [] { return fruit_field(std::nullopt); }, true,
                 true, "Apple"},
        StepCase{"SelectionNoneLeftTakesTheFirst", [] { return fruit_field(std::nullopt); }, false,
                 true, "Apple"},
        StepCase{"SelectionRightAtTheLast", [] { return fruit_field("Cherry"); }, true, false,
                 "Cherry"},
        StepCase{"SelectionLeftAtTheFirst", [] { return fruit_field("Apple"); }, false, false,
                 "Apple"},
        StepCase{"SelectionLeft", [] { return fruit_field("Cherry"); }, false, true, "Banana"},
        StepCase{"SelectionWithoutItems", [] { return fruit_field(std::nullopt, {}); }, true, false,
                 ""}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.behaviour; });

TEST(ChoiceFieldTest, EnumValueCarriesTheEnumTypeAndTakesIntegersAndEnums) {
  auto field = speed_field(1);
  EXPECT_EQ(field->get_field_value(), Quillory::Value::from_enum(speed_type(), 1));
  EXPECT_EQ(field->get_value(), 1);
  std::vector<std::string> log;
  field->signal_changed().connect([&] { log.push_back("changed"); });
  field->signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  field->set_field_value(Quillory::Value::from_int(5));
  EXPECT_EQ(field->get_value_text(), "warp");
  field->set_field_value(Quillory::Value::from_enum(speed_type(), 5));
  field->set_value(7);  // no member: the first
  EXPECT_EQ(field->get_value_text(), "slow");
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "value", "value", "changed", "value"}));
  EXPECT_TRUE(field->set_property("value", Quillory::Value::from_int(1)));
  EXPECT_EQ(field->get_value_text(), "fast");
}

TEST(ChoiceFieldTest, StringSelectionNeedsAChoiceOnlyWhenThereAreItems) {
  std::vector<std::string> errors;
  auto unchosen = fruit_field(std::nullopt);
  unchosen->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  EXPECT_FALSE(unchosen->validate());
  EXPECT_EQ(errors, (std::vector<std::string>{"Fruit not selected."}));
  EXPECT_TRUE(fruit_field(std::nullopt, {})->validate());
  EXPECT_TRUE(fruit_field("Apple")->validate());
}

TEST(ChoiceFieldTest, StringSelectionSettersKeepOrDropTheChosenText) {
  auto field = fruit_field("Banana");
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  field->set_value(std::string("Durian"));
  EXPECT_EQ(field->get_value(), std::optional<std::string>("Banana")) << "not in the list";
  EXPECT_EQ(changes, 0);
  field->set_items({"Banana", "Apple"});
  EXPECT_EQ(field->get_selected_index(), 0) << "the same text at its new place";
  EXPECT_EQ(changes, 1) << "announced even so";
  field->set_items({"Kiwi", "Watermelon"});
  EXPECT_EQ(field->get_value(), std::nullopt);
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), 10);
  EXPECT_EQ(changes, 2);
  field->set_value(std::string("Kiwi"));
  field->set_value(std::nullopt);
  EXPECT_EQ(field->get_field_value(), Quillory::Value::null_string());
  EXPECT_EQ(changes, 4);
  field->add_item("Fig");
  EXPECT_EQ(field->get_items().back(), "Fig");
  EXPECT_EQ(changes, 4);
}

// A choice field alone in a menu browser; its pop-up opened with Return.
class ChoicePopupTest : public ScriptedScreenTest {
 public:
  std::shared_ptr<Menus::MenuBrowser> browse(const std::shared_ptr<MenuItemField>& field) {
    auto menu = std::make_shared<Menus::Menu>("Choices");
    menu->add_item(field);
    menu->add_item(Menus::MenuItem::create_cancel_item());
    browser_ = Menus::MenuBrowser::create(menu);
    field->signal_changed().connect([this] { ++changes_; });
    return browser_;
  }
  // Opens the pop-up and checks its id, its place on the value cell and its starting row.
  ChoicePopupTest& open(const std::string& id, unsigned starting_row) {
    check([this] { cell_ = browser_->get_selector()->get_selected_item_value_entry_rect(); });
    enter().check([this, id, starting_row] {
      auto selector = std::dynamic_pointer_cast<Layers::Controls::ValueSelectorBase>(popup());
      ASSERT_TRUE(selector) << "a pop-up opened";
      ASSERT_TRUE(cell_);
      EXPECT_EQ(selector->get_id(), id);
      EXPECT_EQ(selector->get_x(), cell_->x);
      EXPECT_EQ(selector->get_y(), cell_->y);
      EXPECT_EQ(selector->get_selected_index(), starting_row);
    });
    return *this;
  }
  ChoicePopupTest& changes(int expected, const char* why) {
    check([this, expected, why] {
      EXPECT_EQ(popup(), nullptr);
      EXPECT_EQ(changes_, expected) << why;
    });
    return *this;
  }

  std::shared_ptr<Menus::MenuBrowser> browser_;
  std::optional<SDL_Rect> cell_;
  int changes_ = 0;
};

TEST_F(ChoicePopupTest, BooleanPicksTrueOrFalseByRow) {
  auto field = std::make_shared<BooleanField>("sound", "Sound", std::nullopt, true, "On", "Off");
  auto browser = browse(field);
  open("sound_selector", 0).shot("boolean_field_popup").key(SDLK_DOWN).enter().settle();
  changes(1, "Off chosen");
  open("sound_selector", 1).enter().settle();
  changes(1, "the same row again");
  open("sound_selector", 1).key(SDLK_UP).escape().settle();
  changes(1, "cancelled");
  escape();
  run_browser(browser);
  EXPECT_FALSE(field->get_value());
}

TEST_F(ChoicePopupTest, EnumPicksAMemberByRow) {
  auto field = speed_field(1);
  auto browser = browse(field);
  open("speed_selector", 1).key(SDLK_DOWN).enter().settle();
  changes(1, "warp chosen");
  open("speed_selector", 2).key(SDLK_UP).key(SDLK_UP).escape().settle();
  changes(1, "cancelled");
  escape();
  run_browser(browser);
  EXPECT_EQ(field->get_field_value(), Quillory::Value::from_enum(speed_type(), 5));
}

TEST_F(ChoicePopupTest, EnumOfOneMemberOpensNoPopup) {
  auto field = EnumField::create("lonely", "Lonely", std::nullopt,
                                 Quillory::Value::from_enum(quillory_type(Lonely{}), 4));
  auto browser = browse(field);
  enter().check([&] { EXPECT_EQ(popup(), nullptr); });
  changes(0, "nothing to pick");
  escape();
  run_browser(browser);
}

TEST_F(ChoicePopupTest, StringSelectionCancelledWithNothingChosenChoosesNothing) {
  auto field = fruit_field(std::nullopt);
  auto browser = browse(field);
  open("fruit_selector", 0).escape().settle();
  changes(0, "Escape on the first row");
  check([&] { EXPECT_EQ(field->get_value(), std::nullopt); });
  open("fruit_selector", 0).enter().settle();
  changes(1, "Return takes the first row");
  open("fruit_selector", 0).key(SDLK_DOWN).key(SDLK_DOWN).enter().settle();
  changes(2, "Cherry chosen");
  shot("string_selection_field_chosen");
  escape();
  run_browser(browser);
  EXPECT_EQ(field->get_value(), std::optional<std::string>("Cherry"));
}

TEST_F(ChoicePopupTest, StringSelectionOfOneItemChoosesItWithoutAPopup) {
  auto field = fruit_field(std::nullopt, {"Only"});
  auto browser = browse(field);
  enter().check([&] {
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(field->get_value(), std::optional<std::string>("Only"));
  });
  changes(1, "chosen");
  enter();
  changes(1, "already chosen");
  escape();
  run_browser(browser);
}

}  // namespace
