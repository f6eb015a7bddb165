#pragma once

#include "Data/Options/NumberOption.h"

namespace Data::Options {

// A decimal number within bounds, written with a fixed number of decimals after the option text.
using DoubleOption = NumberOption<double>;

}  // namespace Data::Options
