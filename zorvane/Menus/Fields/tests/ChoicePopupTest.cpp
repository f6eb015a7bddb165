/*
 * Drives choice fields through their pop-ups inside a menu browser. A test lines up keys and
 * checks first, and they take effect while run_browser runs; what follows that call looks at the
 * final state. The fixture shares the browser, the rectangle of the value cell and a running count
 * of changes between its helpers. Each script ends with an Escape that leaves the browser itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Layers/Controls/ValueSelectorBase.h"
#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/EnumField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/Fields/tests/ChoiceFieldFixture.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/tests/ScriptedScreenTest.h"

namespace {

using namespace ChoiceFieldFixture;

// A single member leaves nothing to pick between, the case in which Return must open no pop-up.
enum class Lonely { ONLY = 4 };
Quillory::Type quillory_type(Lonely) {
  static const Quillory::Type type =
      Quillory::EnumBuilder<Lonely>("TestLonely").value(Lonely::ONLY, "only").build();
  return type;
}

// A choice field alone in a menu browser; its pop-up opened with Return.
class ChoicePopupTest : public ScriptedScreenTest {
 public:
  std::shared_ptr<Menus::MenuBrowser> browse(const std::shared_ptr<MenuItemField>& field) {
    auto menu = std::make_shared<Menus::Menu>("Choices");
    menu->add_item(field);
    menu->add_item(Menus::MenuItem::create_cancel_item());
    browser_ = Menus::MenuBrowser::create(menu);
    // The handler captures this and adds to the fixture's count, so the field's signal must not
    // fire after the fixture is gone.
    field->signal_changed().connect([this] { ++changes_; });
    return browser_;
  }
  // Opens the pop-up and checks its id, its place on the value cell and its starting row.
  ChoicePopupTest& open(const std::string& id, unsigned starting_row) {
    // The cell is read in a step before Return, while the field's row is still the selected one
    // and no pop-up covers it.
    check([this] { cell_ = browser_->get_selector()->get_selected_item_value_entry_rect(); });
    // The id and row are captured by value because open returns before this check runs.
    enter().check([this, id, starting_row] {
      auto selector = std::dynamic_pointer_cast<Layers::Controls::ValueSelectorBase>(popup());
      // A failed assertion leaves just this lambda, which keeps the lines below from using a null
      // selector or an empty cell.
      ASSERT_TRUE(selector) << "a pop-up opened";
      ASSERT_TRUE(cell_);
      EXPECT_EQ(selector->get_id(), id);
      EXPECT_EQ(selector->get_x(), cell_->x);
      EXPECT_EQ(selector->get_y(), cell_->y);
      EXPECT_EQ(selector->get_selected_index(), starting_row);
    });
    return *this;
  }
  // The expected number is the total since browse, not the changes made by the last pop-up. The
  // text behind why must outlive the script, as a string literal does.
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
  // Row 0 stands for true and row 1 for false, so Down and Return turn "On" into "Off" and the
  // next pop-up starts on row 1.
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
  // Rows follow the order of the members, not their numbers: warp is number 5 but sits on row 2.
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
  // The pop-up starts on row 0 even with nothing chosen, so Return there is a real change, from no
  // value to "Apple".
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
  // Return on the only item again leaves the count at 1, since the value is the same.
  enter();
  changes(1, "already chosen");
  escape();
  run_browser(browser);
}

}  // namespace
