// The code of the containers of floats and doubles.

#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"

QUILLORY_GEE_LIST_KIND(, float);
QUILLORY_GEE_LIST_KIND(, double);
