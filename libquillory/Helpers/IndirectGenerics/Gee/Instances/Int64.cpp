// The code of the containers of 64-bit integers (long long and unsigned long long).

#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"

QUILLORY_GEE_LIST_KIND(, long long);
QUILLORY_GEE_LIST_KIND(, unsigned long long);
