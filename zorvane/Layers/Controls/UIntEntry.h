#pragma once

#include "Layers/Controls/NumberEntry.h"

namespace Layers::Controls {

// A text entry for an unsigned integer within bounds, stepped with Up and Down.
using UIntEntry = NumberEntry<unsigned>;

}  // namespace Layers::Controls
