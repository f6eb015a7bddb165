// The code of the tests' sets of numbers and of objects.

#include "libquillory/testing/ContainerKinds.h"

QUILLORY_GEE_HASH_SET_KIND(, int);
QUILLORY_GEE_TREE_SET_KIND(, int);
QUILLORY_GEE_TREE_MULTI_SET_KIND(, int);
QUILLORY_GEE_HASH_SET_KIND(, std::shared_ptr<Quillory::Object>);
