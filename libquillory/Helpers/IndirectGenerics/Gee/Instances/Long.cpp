// The code of the containers of longs and unsigned longs.

#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"

QUILLORY_GEE_LIST_KIND(, long);
QUILLORY_GEE_LIST_KIND(, unsigned long);
