// The code of the containers of chars and unsigned chars.

#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"

QUILLORY_GEE_LIST_KIND(, char);
QUILLORY_GEE_LIST_KIND(, unsigned char);
