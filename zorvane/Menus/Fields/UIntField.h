#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/NumberField.h"

namespace Menus::Fields {

// An unsigned number within a range, stepped with LEFT and RIGHT and typed in an unsigned entry.
// Unlike the other number fields, the cell is repainted after the entry only when the value moved.
class UIntField : public NumberField<UIntField, unsigned> {
 public:
  // A value outside the range is clamped without marking the field changed. A maximum below the
  // minimum narrows the range to the maximum.
  UIntField(std::string id, std::string name, std::optional<std::string> help, unsigned value,
            unsigned min_value, unsigned max_value, unsigned step)
      : NumberField(std::move(id), std::move(name), std::move(help), value, min_value, max_value,
                    step, 0) {}
};

extern template class NumberField<UIntField, unsigned>;

}  // namespace Menus::Fields
