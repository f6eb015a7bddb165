#pragma once

#include "Layers/Controls/NumberEntry.h"

namespace Layers::Controls {

// A text entry for a decimal number within bounds, shown with a fixed number of decimals and
// stepped with Up and Down.
using DoubleEntry = NumberEntry<double>;

}  // namespace Layers::Controls
