#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Layers/Controls/ValueSelector.h"

namespace Layers::Controls {

// A value selector that shows its strings as they are.
class StringSelector : public ValueSelector<std::string> {
 public:
  StringSelector(std::string id, int16_t x, int16_t y, int16_t max_width,
                 std::vector<std::string> items = {}, unsigned selected_index = 0);
};

}  // namespace Layers::Controls
