#pragma once

#include "Data/Options/IntegerOption.h"
#include "Editors/NumberOptionEditor.h"

namespace Editors {

// The editor of an integer option and its setting row.
using IntegerOptionEditor = NumberOptionEditor<int32_t>;

}  // namespace Editors
