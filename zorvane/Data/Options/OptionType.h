#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libquillory/Type.h"

namespace Data::Options {

class Option;
class OptionSet;

// The kinds of option; the nick of each is what an option list stores under "type".
enum class OptionType {
  NONE = 0,
  FLAG = 1,
  MULTIPLE_CHOICE = 2,
  STRING = 3,
  INTEGER = 4,
  DOUBLE = 5,
  GROUPING = 6,
};

// Registered as "DataOptionsOptionType", the nicks none, flag, multiple-choice, string, integer,
// double and grouping.
Quillory::Type quillory_type(OptionType);

// The display names of the six kinds, in kind order (index = kind - 1).
const std::vector<std::string>& option_type_get_names();
// The display name of a kind; "" for none and for values that name no kind.
std::string option_type_name(OptionType kind);
// A new option of the kind for the given list; nullptr for none and for values that name no kind.
std::shared_ptr<Option> option_type_create_option(OptionType kind,
                                                  const std::shared_ptr<OptionSet>& parent);
// Creates the kind whose display name is exactly name; warns and gives nullptr when none is.
std::shared_ptr<Option> option_type_create_option_from_name(
    const std::string& name, const std::shared_ptr<OptionSet>& parent);

}  // namespace Data::Options
