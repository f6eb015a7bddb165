/*
 * Checks the behaviour that fields share, using a logging field in place of a concrete one: the
 * order of validation, the changed flag, properties and the arrow keys. Validation runs through
 * added validators, then the required rule, then the field's own check, and stops at the first
 * failure. Counters on the test fields show how far it got, which the result alone would not tell.
 */
#include "Menus/Fields/MenuItemField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Menus/tests/MenuTestSupport.h"

using MenuTestSupport::LogField;

namespace {

// A field that counts its steps.
class SteppingField : public LogField {
 public:
  SteppingField() : LogField("count", "Count") {}
  int steps_back = 0;
  int steps_on = 0;
  // Returning true reports the step as done, and the key test expects that answer back from
  // process_keydown_event.
  bool select_previous() override {
    ++steps_back;
    return true;
  }
  bool select_next() override {
    ++steps_on;
    return true;
  }
};

TEST(MenuItemFieldTest, FirstFailingValidatorReportsAloneAndStopsTheRest) {
  auto field = std::make_shared<LogField>("count", "Count");
  std::vector<std::string> errors;
  std::vector<std::string> asked;
  field->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  // These validators ignore the value and give fixed answers; the log of who was asked is what
  // matters. The second fails, so the third is not asked and its message does not appear.
  field->add_validator(
      [&](const Quillory::Value&) {
        asked.push_back("positive");
        return true;
      },
      "Must be positive.");
  field->add_validator(
      [&](const Quillory::Value&) {
        asked.push_back("even");
        return false;
      },
      "Must be even.");
  field->add_validator(
      [&](const Quillory::Value&) {
        asked.push_back("small");
        return false;
      },
      "Must be small.");
  field->value = 3;
  EXPECT_FALSE(field->validate());
  EXPECT_EQ(asked, (std::vector<std::string>{"positive", "even"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"Must be even."}));
  // Zero means that the field's own check was not reached after a validator had failed.
  EXPECT_EQ(field->validation_calls, 0);
}

TEST(MenuItemFieldTest, ValidatorsSeeTheCurrentValue) {
  auto field = std::make_shared<LogField>("count", "Count");
  // The limit is tested against the value at the time of validate: 5 passes and 12 fails with the
  // same validator.
  field->add_validator([](const Quillory::Value& v) { return v.get_int() < 10; }, "Too big.");
  field->value = 5;
  EXPECT_TRUE(field->validate());
  field->value = 12;
  EXPECT_FALSE(field->validate());
}

struct RequiredCase {
  const char* behaviour;
  bool required;
  bool has_value;
  bool own_check;
  bool result;
  std::vector<std::string> errors;
  // Tells whether validation got as far as the field's own check: 0 when the required rule stopped
  // it, 1 otherwise.
  int validation_calls;
};

class RequiredRuleTest : public testing::TestWithParam<RequiredCase> {};

TEST_P(RequiredRuleTest, ComesAfterTheValidatorsAndBeforeTheFieldsOwnCheck) {
  const RequiredCase& c = GetParam();
  auto field = std::make_shared<LogField>("count", "Count");
  std::vector<std::string> errors;
  field->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  field->set_required(c.required);
  // Without this the field stays empty, which the required rule looks for.
  if (c.has_value) field->value = 1;
  field->own_check = c.own_check;
  EXPECT_EQ(field->validate(), c.result);
  EXPECT_EQ(errors, c.errors);
  EXPECT_EQ(field->validation_calls, c.validation_calls);
}

// In the last row both the required rule and the own check would fail. Just the required message
// is expected, which fixes their order.
INSTANTIATE_TEST_SUITE_P(
    Fields, RequiredRuleTest,
    testing::Values(
        RequiredCase{"RequiredWithoutValue", true, false, true, false, {"Count is required."}, 0},
        RequiredCase{"RequiredWithValue", true, true, true, true, {}, 1},
        RequiredCase{"NotRequiredWithoutValue", false, false, true, true, {}, 1},
        RequiredCase{"OwnCheckFails", false, true, false, false, {"count is wrong"}, 1},
        RequiredCase{
            "RequiredRuleBeforeOwnCheck", true, false, false, false, {"Count is required."}, 0}),
    [](const testing::TestParamInfo<RequiredCase>& info) { return info.param.behaviour; });

TEST(MenuItemFieldTest, ChangedStaysSetOnceEmitted) {
  auto field = std::make_shared<LogField>("count", "Count");
  EXPECT_FALSE(field->has_changes());
  field->value = 2;
  // The flag follows the signal and not a comparison of values, so emitting is what sets it and
  // make_clean is what clears it.
  field->signal_changed().emit();
  field->value.reset();  // back to where it was
  EXPECT_TRUE(field->has_changes());
  field->make_clean();
  EXPECT_FALSE(field->has_changes());
}

TEST(MenuItemFieldTest, RequiredAndIdAreProperties) {
  auto field = std::make_shared<LogField>("count", "Count");
  EXPECT_TRUE(field->set_property("required", Quillory::Value::from_bool(true)));
  EXPECT_TRUE(field->get_required());
  EXPECT_EQ(field->get_property("id").get_string_or_empty(), "count");
  EXPECT_EQ(Menus::Fields::MenuItemField::static_type().name(), "MenusFieldsMenuItemField");
  // The base type can be named and looked up, but no object can be made from it.
  EXPECT_FALSE(Menus::Fields::MenuItemField::static_type().is_instantiable());
}

struct KeyCase {
  const char* behaviour;
  SDLKey sym;
  SDLMod mod;
  bool handled;
  int steps_back;
  int steps_on;
};

class FieldKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(FieldKeyTest, StepsOnlyWithoutModifiers) {
  const KeyCase& c = GetParam();
  SteppingField field;
  // Zeroed first, so that the fields not set below hold no stray values.
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.keysym.sym = c.sym;
  event.keysym.mod = c.mod;
  EXPECT_EQ(field.process_keydown_event(event), c.handled);
  EXPECT_EQ(field.steps_back, c.steps_back);
  EXPECT_EQ(field.steps_on, c.steps_on);
}

// Num Lock counts as a modifier here just as Shift does, so Left with it on takes no step. Up is
// left unhandled even without modifiers.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldKeyTest,
    testing::Values(KeyCase{"Right", SDLK_RIGHT, KMOD_NONE, true, 0, 1},
                    KeyCase{"Left", SDLK_LEFT, KMOD_NONE, true, 1, 0},
                    KeyCase{"RightWithShift", SDLK_RIGHT, KMOD_LSHIFT, false, 0, 0},
                    KeyCase{"LeftWithNumLock", SDLK_LEFT, KMOD_NUM, false, 0, 0},
                    KeyCase{"Up", SDLK_UP, KMOD_NONE, false, 0, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.behaviour; });

}  // namespace
