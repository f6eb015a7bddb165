#pragma once

#include <string>

#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Instances.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/LinkedList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/PriorityQueue.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeSet.h"
#include "libquillory/Object.h"

// The container kinds the tests try every container class with; only the tests name them, so
// their code lives in the test support library, generated once for all the tests. The lists of
// the fundamental types come from the library (FundamentalKinds.h).
QUILLORY_GEE_LINKED_LIST_KIND(extern, std::string);
QUILLORY_GEE_HASH_SET_KIND(extern, std::string);
QUILLORY_GEE_HASH_MULTI_SET_KIND(extern, std::string);
QUILLORY_GEE_TREE_SET_KIND(extern, std::string);
QUILLORY_GEE_TREE_MULTI_SET_KIND(extern, std::string);
QUILLORY_GEE_HASH_SET_KIND(extern, int);
QUILLORY_GEE_TREE_SET_KIND(extern, int);
QUILLORY_GEE_TREE_MULTI_SET_KIND(extern, int);
QUILLORY_GEE_HASH_SET_KIND(extern, std::shared_ptr<Quillory::Object>);
QUILLORY_GEE_PRIORITY_QUEUE_KIND(extern, std::string);
QUILLORY_GEE_PRIORITY_QUEUE_KIND(extern, int);
QUILLORY_GEE_MAP_KIND(extern, std::string, int);
QUILLORY_GEE_HASH_MAP_KIND(extern, std::string, int);
QUILLORY_GEE_TREE_MAP_KIND(extern, std::string, int);
QUILLORY_GEE_MAP_KIND(extern, int, int);
QUILLORY_GEE_TREE_MAP_KIND(extern, int, int);
