/*
 * Builds a value selector over strings whose label function returns the item itself, passing on
 * the position, items and starting index.
 */
#include "Layers/Controls/StringSelector.h"

#include <utility>

namespace Layers::Controls {

StringSelector::StringSelector(std::string id, int16_t x, int16_t y, int16_t max_width,
                               std::vector<std::string> items, unsigned selected_index)
    : ValueSelector<std::string>(
          std::move(id), x, y, max_width, [](const std::string& item) { return item; },
          std::move(items), selected_index) {}

}  // namespace Layers::Controls
