#pragma once

#include "libquillory/Type.h"

namespace Data::Packages {

// How a program's application id selects applications by their ids.
enum class AppIdType { EXACT = 0, PREFIX = 1, SUFFIX = 2, REGEX = 3 };

// "DataPndAppIdType", nicks "exact", "prefix", "suffix", "regex".
Quillory::Type quillory_type(AppIdType);

}  // namespace Data::Packages
