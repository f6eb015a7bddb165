#pragma once

// The containers' code for one item kind is generated once: a header that names a kind declares
// its instantiation extern (how = extern), and one source file of the library or program that owns
// the kind defines it (how empty). Used at global scope, with fully qualified item types; the
// definitions need the item type complete.
//   QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<My::Item>)   // in My/Item.h
//   QUILLORY_GEE_LIST_KIND(, std::shared_ptr<My::Item>)         // in one .cpp

// A kind's lists, their views and the kind itself: what any container of Ts makes (ArrayList.h,
// ItemKindOf.h and the read-only views must be included).
#define QUILLORY_GEE_LIST_KIND(how, ...)                                                          \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::Collection<__VA_ARGS__>;         \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::List<__VA_ARGS__>;               \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::ContainerCollection<             \
      ::Quillory::Helpers::IndirectGenerics::Gee::List<__VA_ARGS__>, ::std::vector<__VA_ARGS__>>; \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::ArrayList<__VA_ARGS__>;          \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::ReadOnlyCollection<__VA_ARGS__>; \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::ReadOnlyList<__VA_ARGS__>;       \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::ItemKindOf<__VA_ARGS__>

// A kind's linked list (LinkedList.h); the kind's lists come with QUILLORY_GEE_LIST_KIND.
#define QUILLORY_GEE_LINKED_LIST_KIND(how, ...)                                                 \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::ContainerCollection<           \
      ::Quillory::Helpers::IndirectGenerics::Gee::List<__VA_ARGS__>, ::std::list<__VA_ARGS__>>; \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::LinkedList<__VA_ARGS__>

// The maps of key and value types (Map.h): QUILLORY_GEE_MAP_KIND(how, K, V), and each map class
// of them.
#define QUILLORY_GEE_MAP_KIND(how, ...) \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::Map<__VA_ARGS__>
#define QUILLORY_GEE_HASH_MAP_KIND(how, ...)                                                    \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::OrderedHashTable<__VA_ARGS__>; \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::HashMap<__VA_ARGS__>
#define QUILLORY_GEE_TREE_MAP_KIND(how, ...) \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::TreeMap<__VA_ARGS__>

// A kind's other collections (HashSet.h, HashMultiSet.h, TreeSet.h, TreeMultiSet.h,
// PriorityQueue.h); the kind's lists come with QUILLORY_GEE_LIST_KIND.
#define QUILLORY_GEE_HASH_SET_KIND(how, ...)                                       \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::OrderedHashTable< \
      __VA_ARGS__, ::std::monostate>;                                              \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::HashedCollection< \
      __VA_ARGS__, ::std::monostate>;                                              \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::HashSet<__VA_ARGS__>
#define QUILLORY_GEE_HASH_MULTI_SET_KIND(how, ...)                                             \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::OrderedHashTable<__VA_ARGS__, \
                                                                                  int>;        \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::HashedCollection<__VA_ARGS__, \
                                                                                  int>;        \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::HashMultiSet<__VA_ARGS__>
#define QUILLORY_GEE_TREE_SET_KIND(how, ...)                                                       \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::ContainerCollection<              \
      ::Quillory::Helpers::IndirectGenerics::Gee::Collection<__VA_ARGS__>,                         \
      ::std::set<__VA_ARGS__, ::Quillory::Helpers::IndirectGenerics::Gee::LessWith<__VA_ARGS__>>>; \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::TreeSet<__VA_ARGS__>
#define QUILLORY_GEE_TREE_MULTI_SET_KIND(how, ...) \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::TreeMultiSet<__VA_ARGS__>
#define QUILLORY_GEE_PRIORITY_QUEUE_KIND(how, ...)                                         \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::ContainerCollection<      \
      ::Quillory::Helpers::IndirectGenerics::Gee::Collection<__VA_ARGS__>,                 \
      ::std::multiset<__VA_ARGS__,                                                         \
                      ::Quillory::Helpers::IndirectGenerics::Gee::LessWith<__VA_ARGS__>>>; \
  how template class ::Quillory::Helpers::IndirectGenerics::Gee::PriorityQueue<__VA_ARGS__>

// A typed sequence of Ts (TypedEnumerable.h); its select and of_type stay templates of their own.
#define QUILLORY_TYPED_ENUMERABLE_KIND(how, ...) \
  how template class ::Quillory::TypedEnumerable<__VA_ARGS__>
