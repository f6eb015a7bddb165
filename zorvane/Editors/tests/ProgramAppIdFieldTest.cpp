/*
 * Checks the field for an application id, whose text is judged by the match type held beside it.
 * The type decides whether the text must be a valid regular expression, and it can be switched on
 * a live field without touching the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Editors/ProgramAppIdField.h"

using Data::Packages::AppIdType;
using Editors::ProgramAppIdField;

namespace {

// "emu.(" has an unclosed group, so it fails as REGEX but passes as PREFIX, where it is plain
// text. Null and blank text fail before the type matters.
TEST(ProgramAppIdFieldTest, ValidationByValueAndType) {
  const struct {
    std::optional<std::string> value;
    AppIdType type;
    const char* error;  // null: valid
  } cases[] = {
      {std::nullopt, AppIdType::EXACT, "App Id is required."},
      {std::string("   "), AppIdType::PREFIX, "App Id is required."},
      {std::string("emu.("), AppIdType::REGEX, "Invalid regex: emu.("},
      {std::string("emu.("), AppIdType::PREFIX, nullptr},
      {std::string("^emu\\..*$"), AppIdType::REGEX, nullptr},
      {std::string("emu"), AppIdType::EXACT, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("<null>"));
    ProgramAppIdField field("app_id", "App Id", std::nullopt, c.type, c.value);
    std::vector<std::string> errors;
    field.signal_error().connect([&](const std::string& text) { errors.push_back(text); });
    EXPECT_EQ(field.validate(), c.error == nullptr);
    // A valid value must raise no error at all, and an invalid one exactly one.
    EXPECT_EQ(errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    EXPECT_EQ(field.get_value_text(), c.value.value_or(""));
  }
}

TEST(ProgramAppIdFieldTest, OnlyANewTextIsAChange) {
  ProgramAppIdField field("app_id", "App Id", std::nullopt, AppIdType::EXACT, std::string("emu"));
  std::vector<std::string> log;
  field.signal_changed().connect([&] { log.push_back("changed"); });
  field.signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  field.set_value(std::string("emu"));
  field.set_value(std::string("emu.two"));
  // A new type is announced as "app-id-type" and does not add a second "changed".
  field.set_app_id_type(AppIdType::SUFFIX);
  EXPECT_EQ(log, (std::vector<std::string>{"value", "changed", "value", "app-id-type"}));
  EXPECT_EQ(field.get_app_id_type(), AppIdType::SUFFIX);
  EXPECT_EQ(field.get_minimum_menu_value_text_length(), 15);
}

}  // namespace
