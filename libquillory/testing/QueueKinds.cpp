// The code of the tests' linked lists, sorted bags and queues.

#include "libquillory/testing/ContainerKinds.h"

QUILLORY_GEE_LINKED_LIST_KIND(, std::string);
QUILLORY_GEE_TREE_MULTI_SET_KIND(, std::string);
QUILLORY_GEE_PRIORITY_QUEUE_KIND(, std::string);
QUILLORY_GEE_PRIORITY_QUEUE_KIND(, int);
