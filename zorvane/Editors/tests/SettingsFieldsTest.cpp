/*
 * Tests two editor fields: one that holds either "default", reported as 0, or a number kept within
 * a range, and one that picks a program by its name. Two tests call the clock speed field directly
 * and count its change signals. The fixture tests queue key presses and checks first, then run a
 * real menu browser, so the field's chooser and number entry take part. The order matters there:
 * whatever is queued before run() happens before the Escape that run() adds to leave the menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Editors/ClockSpeedField.h"
#include "Editors/ProgramSelectionField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuItem.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/MenuScript.h"

using Editors::ClockSpeedField;

namespace {

// The range of 150 to 1000 leaves 0 outside it, which frees 0 to mean default.
std::shared_ptr<ClockSpeedField> clockspeed(unsigned value) {
  return std::make_shared<ClockSpeedField>("clockspeed", "Clockspeed", std::nullopt, value, 150u,
                                           1000u, 5u);
}

// The event starts zeroed, so it carries no modifier and no typed character, only the key symbol.
SDL_KeyboardEvent key_down(SDLKey sym) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.keysym.sym = sym;
  return event;
}

// LEFT makes the field default, RIGHT custom with the number it kept.
TEST(ClockSpeedFieldTest, LeftAndRightSwitchBetweenDefaultAndCustom) {
  struct Step {
    SDLKey key;
    // The expected return of process_keydown_event(); a handled key must also emit exactly one
    // change.
    bool handled;
    const char* text;
    unsigned value;
  };
  struct Case {
    const char* name;
    unsigned built_with;
    const char* text;
    unsigned value;
    std::vector<Step> steps;
  };
  // A field built default falls back on 600 when RIGHT makes it custom, while one built with 800
  // finds 800 again after a spell as default. A starting number below the range is raised to it,
  // so 100 becomes 150.
  const Case cases[] = {
      {"built default",
       0,
       "default",
       0,
       {{SDLK_LEFT, false, "default", 0},
        {SDLK_RIGHT, true, "600", 600},
        {SDLK_RIGHT, false, "600", 600},
        {SDLK_LEFT, true, "default", 0}}},
      {"built custom",
       800,
       "800",
       800,
       {{SDLK_RIGHT, false, "800", 800},
        {SDLK_LEFT, true, "default", 0},
        {SDLK_RIGHT, true, "800", 800}}},
      {"built below the range", 100, "150", 150, {{SDLK_LEFT, true, "default", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = clockspeed(c.built_with);
    int changes = 0;
    // Connected after construction, so raising 100 to 150 there is not counted as a change.
    field->signal_changed().connect([&] { ++changes; });
    EXPECT_EQ(field->get_value_text(), c.text);
    EXPECT_EQ(field->get_value(), c.value);
    int expected_changes = 0;
    for (const auto& step : c.steps) {
      EXPECT_EQ(field->process_keydown_event(key_down(step.key)), step.handled);
      if (step.handled) ++expected_changes;
      EXPECT_EQ(field->get_value_text(), step.text);
      EXPECT_EQ(field->get_value(), step.value);
      // The generic field value must agree with the typed getter, also as 0 in the default state.
      EXPECT_EQ(field->get_field_value().get_uint(), step.value);
    }
    EXPECT_EQ(changes, expected_changes) << "every switch, and nothing else, is a change";
    EXPECT_FALSE(field->has_changes() && expected_changes == 0);
  }
}

TEST(ClockSpeedFieldTest, SetValueSwitchesStateAndClampsAndTheCellFitsDefault) {
  auto field = clockspeed(0);
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  field->set_value(0);
  EXPECT_EQ(changes, 0) << "default to default is no change";
  field->set_value(600);
  EXPECT_EQ(field->get_value(), 600u);
  EXPECT_EQ(changes, 1) << "default to the kept number is a change of value";
  // Above the range the number is cut to its top, 5000 to 1000, which is the second change; going
  // back to default is the third.
  field->set_value(5000);
  EXPECT_EQ(field->get_value(), 1000u);
  field->set_value(0);
  EXPECT_EQ(field->get_value_text(), "default");
  EXPECT_EQ(changes, 3);
  // The cell must fit the longer of the word and the largest number: "default" has 7 letters
  // against 4 digits in 1000, but 4000000000 needs 10.
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), 7);
  auto wide = std::make_shared<ClockSpeedField>("c", "C", std::nullopt, 0, 1u, 4000000000u, 1u);
  EXPECT_EQ(wide->get_minimum_menu_value_text_length(), 10);
}

// Runs the field inside a menu on a test screen. A test queues its keys through script_ or
// open_and_choose(), then calls run(), which blocks until the menu has closed.
class ClockSpeedActivationTest : public testing::Test {
 protected:
  // A menu holding only the field (first row) and a Save, run under the script.
  void run(const std::shared_ptr<ClockSpeedField>& field) {
    auto menu = std::make_shared<Menus::Menu>("Clock");
    menu->add_item(field);
    menu->add_item(Menus::MenuItem::create_save_item());
    auto browser = Menus::MenuBrowser::create(menu);
    // Queued last, so it reaches the menu itself once the dialogs opened by the earlier keys are
    // gone.
    script_.key(SDLK_ESCAPE, 27);
    script_.run(*browser);
  }
  // Opens the chooser and moves a single row, Down for row 1 (custom) or Up for row 0 (default).
  // Callers ask for row 1 on a default field and row 0 on a custom one. The script is returned so
  // that a test can chain the keys that follow.
  TestSupport::MenuScript& open_and_choose(unsigned row) {
    script_.key(SDLK_RETURN, 13);
    if (row == 1) script_.key(SDLK_DOWN);
    if (row == 0) script_.key(SDLK_UP);
    return script_.key(SDLK_RETURN, 13);
  }

  // Declared before script_, which is built from this screen's helper.
  HarnessScreen screen_;
  TestSupport::MenuScript script_{screen_.helper()};
};

TEST_F(ClockSpeedActivationTest, ChoosingCustomAndAnUnchangedNumberLeavesTheFieldDefault) {
  auto field = clockspeed(0);
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  // The extra Return accepts the number entry untouched. Unlike the RIGHT key, which takes the
  // kept number at once, this must leave the field default and emit nothing.
  open_and_choose(1).key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(field->get_value_text(), "default");
  });
  run(field);
  EXPECT_EQ(field->get_value(), 0u);
  EXPECT_EQ(changes, 0);
}

TEST_F(ClockSpeedActivationTest, ChoosingCustomAndTypingANumberTakesIt) {
  auto field = clockspeed(0);
  // Three Backspaces clear the three digits of the number offered before 900 is typed.
  open_and_choose(1)
      .key(SDLK_BACKSPACE, 8)
      .key(SDLK_BACKSPACE, 8)
      .key(SDLK_BACKSPACE, 8)
      .type("900")
      .key(SDLK_RETURN, 13)
      .check([&] { EXPECT_EQ(field->get_value_text(), "900"); });
  run(field);
  EXPECT_EQ(field->get_value(), 900u);
  EXPECT_TRUE(field->has_changes());
}

TEST_F(ClockSpeedActivationTest, EscapeInTheChooserOfACustomFieldGoesOnToTheNumber) {
  auto field = clockspeed(900);
  // The first Escape closes only the chooser and the number entry follows; the second closes that
  // entry and keeps 900.
  script_.key(SDLK_RETURN, 13)
      .key(SDLK_ESCAPE, 27)
      .check([&] {
        EXPECT_EQ(screen_.helper().peek_layer()->get_id(), "clockspeed_entry")
            << "the number entry is open";
      })
      .key(SDLK_ESCAPE, 27);
  run(field);
  EXPECT_EQ(field->get_value(), 900u);
  EXPECT_FALSE(field->has_changes());
}

TEST_F(ClockSpeedActivationTest, EscapeInTheChooserOfADefaultFieldKeepsItDefault) {
  auto field = clockspeed(0);
  // One Escape is enough here, because a default field has no number to go on to.
  script_.key(SDLK_RETURN, 13).key(SDLK_ESCAPE, 27).check([&] {
    EXPECT_EQ(field->get_value_text(), "default");
  });
  run(field);
  EXPECT_EQ(field->get_value(), 0u);
}

TEST_F(ClockSpeedActivationTest, ChoosingDefaultOnACustomFieldMakesItDefault) {
  auto field = clockspeed(800);
  // No further key is queued, since choosing default asks for no number.
  open_and_choose(0).check([&] { EXPECT_EQ(field->get_value_text(), "default"); });
  run(field);
  EXPECT_EQ(field->get_value(), 0u);
  EXPECT_TRUE(field->has_changes());
}

TEST(ProgramSelectionFieldTest, ChoosesTheFirstProgramOfANameAndForgetsAVanishedOne) {
  auto make = [](const char* name, const char* id) {
    auto program = std::make_shared<Program>();
    program->set_name(std::string(name));
    program->set_app_id(std::string(id));
    return program;
  };
  // Two distinct programs share a name, so the item text alone cannot tell them apart.
  auto first = make("Emu", "emu-a");
  auto twin = make("Emu", "emu-b");
  auto other = make("Other", "other");
  auto programs = std::make_shared<Platform::Programs>();
  programs->add(first);
  programs->add(twin);
  programs->add(other);

  // The twin is passed in, yet the choice is looked up by name and lands on the first program
  // called "Emu".
  Editors::ProgramSelectionField field("program", "Program", std::nullopt, programs, twin);
  EXPECT_TRUE(field.has_changes()) << "a given program is chosen through the setter";
  EXPECT_EQ(field.get_items(), (std::vector<std::string>{"Emu", "Emu", "Other"}));
  EXPECT_EQ(field.get_selected_program(), first) << "a shared name yields the first program";
  EXPECT_EQ(field.get_field_value().get_object_as<Program>(), first);

  field.set_field_value(Quillory::Value::from_object(Program::static_type(), other));
  EXPECT_EQ(field.get_selected_program(), other);
  // The new list lacks the chosen program, so replacing the list must also drop the choice.
  auto rest = std::make_shared<Platform::Programs>();
  rest->add(first);
  field.set_programs(rest);
  EXPECT_FALSE(field.get_selected_program());
  EXPECT_FALSE(field.has_value());
  field.set_field_value(Quillory::Value::from_object(Program::static_type(), first));
  EXPECT_EQ(field.get_selected_program(), first);
  // A null object clears the choice.
  field.set_field_value(Quillory::Value::from_object(Program::static_type(), nullptr));
  EXPECT_FALSE(field.get_selected_program());
}

}  // namespace
