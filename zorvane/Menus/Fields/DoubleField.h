#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/NumberField.h"

namespace Menus::Fields {

// A decimal number within a range, shown with a fixed number of decimals, stepped with LEFT and
// RIGHT and typed in a decimal entry.
class DoubleField : public NumberField<DoubleField, double> {
 public:
  // A value outside the range is clamped and marks the field changed at once. A maximum below the
  // minimum narrows the range to the maximum.
  DoubleField(std::string id, std::string name, std::optional<std::string> help, double value,
              double min_value, double max_value, double step, unsigned precision)
      : NumberField(std::move(id), std::move(name), std::move(help), value, min_value, max_value,
                    step, precision) {}

  using NumberField::get_precision;
};

extern template class NumberField<DoubleField, double>;

}  // namespace Menus::Fields
