/*
 * Holds the process-wide tables behind IndirectFactory's templates. Each public getter first asks
 * a slot function for an existing entry and, when that gives nullptr, calls the matching store
 * function. The number of type arguments picks the table, and the class plus the data() pointers
 * of the types pick the entry within it.
 */
#include "libquillory/Helpers/IndirectGenerics/IndirectFactory.h"

#include <array>
#include <functional>
#include <map>
#include <tuple>

namespace Quillory::Helpers::IndirectGenerics {

namespace {

// Keyed by the class and its type arguments (by identity: instantiations may share names).
template <std::size_t N>
using Key = std::tuple<std::type_index, std::array<const void*, N>>;

// Each pair of Base and N has its own table. It is allocated once and not deleted, so accessors
// can still be fetched while static objects are destroyed at exit.
template <class Base, std::size_t N>
std::map<Key<N>, std::shared_ptr<Base>>& cache() {
  static auto* table = new std::map<Key<N>, std::shared_ptr<Base>>();
  return *table;
}

// nullptr means nothing was stored for this key; a pointer to an empty shared_ptr means creation
// was tried and gave nothing. The pointer stays usable as the table grows, since std::map does not
// move its nodes.
template <class Base, std::size_t N>
std::shared_ptr<Base>* find(const std::type_info& cls, std::array<const void*, N> types) {
  auto& table = cache<Base, N>();
  auto it = table.find(Key<N>(std::type_index(cls), types));
  return it == table.end() ? nullptr : &it->second;
}

// operator[] makes an empty slot for a new key and the move fills it. An existing key has its
// instance replaced. The instance may be null, which records the failure.
template <class Base, std::size_t N>
std::shared_ptr<Base>* store(const std::type_info& cls, std::array<const void*, N> types,
                             std::shared_ptr<Base> instance) {
  auto& slot = cache<Base, N>()[Key<N>(std::type_index(cls), types)];
  slot = std::move(instance);
  return &slot;
}

}  // namespace

std::shared_ptr<IndirectUni>* IndirectFactory::uni_slot(const std::type_info& cls, Type a) {
  return find<IndirectUni, 1>(cls, {a.data()});
}

std::shared_ptr<IndirectUni>* IndirectFactory::store_uni(const std::type_info& cls, Type a,
                                                         std::shared_ptr<IndirectUni> instance) {
  return store<IndirectUni, 1>(cls, {a.data()}, std::move(instance));
}

// The array keeps the argument order, so (a, b) and (b, a) are separate entries.
std::shared_ptr<IndirectBi>* IndirectFactory::bi_slot(const std::type_info& cls, Type a, Type b) {
  return find<IndirectBi, 2>(cls, {a.data(), b.data()});
}

std::shared_ptr<IndirectBi>* IndirectFactory::store_bi(const std::type_info& cls, Type a, Type b,
                                                       std::shared_ptr<IndirectBi> instance) {
  return store<IndirectBi, 2>(cls, {a.data(), b.data()}, std::move(instance));
}

std::shared_ptr<IndirectTri>* IndirectFactory::tri_slot(const std::type_info& cls, Type a, Type b,
                                                        Type c) {
  return find<IndirectTri, 3>(cls, {a.data(), b.data(), c.data()});
}

std::shared_ptr<IndirectTri>* IndirectFactory::store_tri(const std::type_info& cls, Type a, Type b,
                                                         Type c,
                                                         std::shared_ptr<IndirectTri> instance) {
  return store<IndirectTri, 3>(cls, {a.data(), b.data(), c.data()}, std::move(instance));
}

}  // namespace Quillory::Helpers::IndirectGenerics
