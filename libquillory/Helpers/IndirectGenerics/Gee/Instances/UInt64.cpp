// The code of the containers of unsigned 64-bit integers (unsigned long long).

#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"

QUILLORY_GEE_LIST_KIND(, unsigned long long);
