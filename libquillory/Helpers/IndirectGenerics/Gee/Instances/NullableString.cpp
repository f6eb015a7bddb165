// The code of the containers of nullable texts.

#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"

QUILLORY_GEE_LIST_KIND(, std::optional<std::string>);
