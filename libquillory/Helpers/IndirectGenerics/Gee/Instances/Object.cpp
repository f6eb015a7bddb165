// The code of the containers of objects, the canonical kind of every class.

#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Quillory::Object>);
