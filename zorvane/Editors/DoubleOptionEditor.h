#pragma once

#include "Data/Options/DoubleOption.h"
#include "Editors/NumberOptionEditor.h"

namespace Editors {

// The editor of a double option and its setting row.
using DoubleOptionEditor = NumberOptionEditor<double>;

}  // namespace Editors
