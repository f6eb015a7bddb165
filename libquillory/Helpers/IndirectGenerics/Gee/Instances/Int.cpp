// The code of the containers of ints, the front end's positions and numbers.

#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/LinkedList.h"

QUILLORY_GEE_LIST_KIND(, int);
QUILLORY_GEE_LINKED_LIST_KIND(, int);
