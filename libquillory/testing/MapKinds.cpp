// The code of the tests' maps.

#include "libquillory/testing/ContainerKinds.h"

QUILLORY_GEE_MAP_KIND(, std::string, int);
QUILLORY_GEE_HASH_MAP_KIND(, std::string, int);
QUILLORY_GEE_TREE_MAP_KIND(, std::string, int);
QUILLORY_GEE_MAP_KIND(, int, int);
QUILLORY_GEE_TREE_MAP_KIND(, int, int);
