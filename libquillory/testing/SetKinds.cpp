// The code of the tests' sets of texts.

#include "libquillory/testing/ContainerKinds.h"

QUILLORY_GEE_HASH_SET_KIND(, std::string);
QUILLORY_GEE_HASH_MULTI_SET_KIND(, std::string);
QUILLORY_GEE_TREE_SET_KIND(, std::string);
