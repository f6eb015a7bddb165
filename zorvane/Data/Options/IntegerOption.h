#pragma once

#include "Data/Options/NumberOption.h"

namespace Data::Options {

// A whole number within bounds, stepped by an unsigned 32-bit step.
using IntegerOption = NumberOption<int32_t>;

}  // namespace Data::Options
