#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/NumberField.h"

namespace Menus::Fields {

// A signed number within a range, stepped with LEFT and RIGHT and typed in an integer entry.
class IntegerField : public NumberField<IntegerField, int> {
 public:
  // A value outside the range is clamped and marks the field changed at once. A maximum below the
  // minimum narrows the range to the maximum.
  IntegerField(std::string id, std::string name, std::optional<std::string> help, int value,
               int min_value, int max_value, int step)
      : NumberField(std::move(id), std::move(name), std::move(help), value, min_value, max_value,
                    step, 0) {}
};

extern template class NumberField<IntegerField, int>;

}  // namespace Menus::Fields
