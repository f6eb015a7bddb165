#pragma once

#include "Layers/Controls/NumberEntry.h"

namespace Layers::Controls {

// A text entry for a signed integer within bounds, stepped with Up and Down.
using IntegerEntry = NumberEntry<int>;

}  // namespace Layers::Controls
