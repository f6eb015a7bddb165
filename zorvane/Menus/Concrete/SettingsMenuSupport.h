#pragma once

#include <optional>
#include <string>

#include "Data/Options/Option.h"
#include "Data/Programs/ProgramSettings.h"
#include "Editors/OptionEditor.h"
#include "Editors/OptionGroupingField.h"

namespace Menus::Concrete {

// The value settings hold for an option, none when they hold nothing under its setting name.
inline std::optional<std::string> setting_value(const Data::Programs::ProgramSettings& settings,
                                                const Data::Options::Option& option) {
  const std::string key = option.get_setting_name().value_or("");
  if (const std::string* value = settings.lookup(key)) return *value;
  return std::nullopt;
}

// Stores what the option's field shows into target: a grouping's members through its field,
// any other option under its setting name.
inline void take_setting(Data::Programs::ProgramSettings& target, Data::Options::Option& option,
                         Menus::Fields::MenuItemField& field) {
  if (auto* grouping_field = dynamic_cast<::Editors::OptionGroupingField*>(&field)) {
    grouping_field->populate_settings_from_fields(target);
    return;
  }
  target.set(
      option.get_setting_name().value_or(""),
      Editors::OptionEditor::create_for(option)->get_setting_value_from_field(field).value_or(""));
}

}  // namespace Menus::Concrete
