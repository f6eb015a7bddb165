// The code of the containers of texts.

#include <string>

#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"

QUILLORY_GEE_LIST_KIND(, std::string);
QUILLORY_GEE_MAP_KIND(, std::string, std::string);
QUILLORY_GEE_HASH_MAP_KIND(, std::string, std::string);
