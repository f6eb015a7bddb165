/*
 * Links the option kinds to their stored nicks, their display names and the classes that implement
 * them. A stored list goes from nick to kind and then to option_type_create_option; a display name
 * is turned into a kind by its position and ends in the same function. The name list and the enum
 * values must therefore stay in step, with the name at index i belonging to kind i + 1.
 */
#include "Data/Options/OptionType.h"

#include <glib.h>

#include "Data/Options/DoubleOption.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/IntegerOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/StringOption.h"
#include "libquillory/ClassBuilder.h"

namespace Data::Options {

Quillory::Type quillory_type(OptionType) {
  static const Quillory::Type type = Quillory::EnumBuilder<OptionType>("DataOptionsOptionType")
                                         .value(OptionType::NONE, "none")
                                         .value(OptionType::FLAG, "flag")
                                         .value(OptionType::MULTIPLE_CHOICE, "multiple-choice")
                                         .value(OptionType::STRING, "string")
                                         .value(OptionType::INTEGER, "integer")
                                         .value(OptionType::DOUBLE, "double")
                                         .value(OptionType::GROUPING, "grouping")
                                         .build();
  return type;
}

// NONE has no display name, hence six names for seven kinds. A new kind needs its name at the
// index one below its value, or both lookups by position go wrong.
const std::vector<std::string>& option_type_get_names() {
  // Kept for the process's lifetime, never destroyed.
  static const auto* names = new std::vector<std::string>{"Flag",    "Multiple Choice", "String",
                                                          "Integer", "Double",          "Grouping"};
  return *names;
}

std::string option_type_name(OptionType kind) {
  int index = static_cast<int>(kind);
  const auto& names = option_type_get_names();
  // MULTIPLE_CHOICE is 2 and takes names[1]; 0 and 7 are turned away before they can index outside
  // the list.
  if (index < 1 || index > static_cast<int>(names.size())) return {};
  return names[index - 1];
}

std::shared_ptr<Option> option_type_create_option(OptionType kind,
                                                  const std::shared_ptr<OptionSet>& parent) {
  // Comes before the choice of kind, so a null list is reported even for NONE.
  if (!parent) {
    g_return_if_fail_warning(G_LOG_DOMAIN, G_STRFUNC, "parent != NULL");
    return nullptr;
  }
  switch (kind) {
    case OptionType::FLAG:
      return FlagOption::create(parent);
    case OptionType::MULTIPLE_CHOICE:
      return MultipleChoiceOption::create(parent);
    case OptionType::STRING:
      return StringOption::create(parent);
    case OptionType::INTEGER:
      return IntegerOption::create(parent);
    case OptionType::DOUBLE:
      return DoubleOption::create(parent);
    case OptionType::GROUPING:
      return OptionGrouping::create(parent);
    // NONE and values outside the enum end here without a warning; OptionSet::apply_yaml_node
    // skips an item on this null.
    default:
      return nullptr;
  }
}

std::shared_ptr<Option> option_type_create_option_from_name(
    const std::string& name, const std::shared_ptr<OptionSet>& parent) {
  if (!parent) {
    g_return_if_fail_warning(G_LOG_DOMAIN, G_STRFUNC, "parent != NULL");
    return nullptr;
  }
  const auto& names = option_type_get_names();
  // "Integer" is found at index 3 and becomes kind 4. The match is exact, so the nick "integer" is
  // not found and ends in the warning.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return option_type_create_option(static_cast<OptionType>(i + 1), parent);
  g_warning("OptionType:53: No OptionType found for name '%s'.", name.c_str());
  return nullptr;
}

}  // namespace Data::Options
