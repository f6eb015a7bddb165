#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/EnumField.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/tests/GadgetFixture.h"

// The fields that the choice field tests pick from: the gadget's speed and a list of fruit. A test
// file takes the whole namespace.
namespace ChoiceFieldFixture {

using Menus::Fields::BooleanField;
using Menus::Fields::EnumField;
using Menus::Fields::MenuItemField;
using Menus::Fields::StringSelectionField;

inline Quillory::Type speed_type() { return quillory_type(GadgetFixture::Speed{}); }

inline std::shared_ptr<EnumField> speed_field(int number) {
  return EnumField::create("speed", "Speed", std::nullopt,
                           Quillory::Value::from_enum(speed_type(), number));
}

inline const std::vector<std::string> kFruit = {"Apple", "Banana", "Cherry"};

inline std::shared_ptr<StringSelectionField> fruit_field(std::optional<std::string> value,
                                                         std::vector<std::string> items = kFruit) {
  return std::make_shared<StringSelectionField>("fruit", "Fruit", std::nullopt, std::move(items),
                                                value);
}

}  // namespace ChoiceFieldFixture
