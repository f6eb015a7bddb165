/*
 * Forwards run-time-typed collection operations from a plain object pointer to the
 * CollectionAccess interface the object implements. Each operation resolves that interface through
 * access and gives a neutral answer when it gets nullptr. Creation takes another path: create
 * turns the requested type's name into a concrete kind by table, and make asks GeeTypes for that
 * kind before it tries the native ItemKind of the element type. The element type given at
 * construction decides what create and empty make; the operations on existing objects do not
 * consult it.
 */
#include "libquillory/Helpers/IndirectGenerics/Gee/IndirectCollection.h"

#include <glib.h>

#include <string_view>

#include "libquillory/Helpers/IndirectGenerics/Gee/AccessOf.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/CollectionAccess.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/GeeTypes.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKind.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterable.h"
#include "libquillory/Object.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

namespace {

// One rule of create: a type whose name equals requested is built as the kind named by made.
struct KindRow {
  std::string_view requested;
  std::string_view made;
};

// Abstract names lead to a concrete kind: GeeQueue gives a GeePriorityQueue, while GeeDeque gives
// a GeeLinkedList. Names are compared whole and no requested name occurs twice, so the order of
// the rows has no effect.
constexpr KindRow kCollectionKinds[] = {
    {"GeeArrayList", "GeeArrayList"},
    {"GeeAbstractList", "GeeArrayList"},
    {"GeeAbstractCollection", "GeeArrayList"},
    {"GeeList", "GeeArrayList"},
    {"GeeCollection", "GeeArrayList"},
    {"GeeLinkedList", "GeeLinkedList"},
    {"GeeDeque", "GeeLinkedList"},
    {"GeePriorityQueue", "GeePriorityQueue"},
    {"GeeAbstractQueue", "GeePriorityQueue"},
    {"GeeQueue", "GeePriorityQueue"},
    {"GeeHashSet", "GeeHashSet"},
    {"GeeAbstractSet", "GeeHashSet"},
    {"GeeSet", "GeeHashSet"},
    {"GeeTreeSet", "GeeTreeSet"},
    {"GeeSortedSet", "GeeTreeSet"},
    {"GeeHashMultiSet", "GeeHashMultiSet"},
    {"GeeAbstractMultiSet", "GeeHashMultiSet"},
    {"GeeMultiSet", "GeeHashMultiSet"},
    {"GeeTreeMultiSet", "GeeTreeMultiSet"},
};

}  // namespace

// Asks the object itself first, as a collection and then as an iterable, and falls back to what
// its registered type records. A null object logs a critical message and gives an invalid Type.
Type IndirectCollection::element_type(const std::shared_ptr<Object>& obj) {
  g_return_val_if_fail(obj != nullptr, Type());
  if (auto* access = dynamic_cast<const CollectionAccess*>(obj.get())) {
    return access->element_type();
  }
  if (auto* iterable = dynamic_cast<const Iterable*>(obj.get())) {
    return iterable->item_kind().type();
  }
  return obj->get_type().element_type();
}

std::shared_ptr<Object> IndirectCollection::make(std::string_view kind, Type element_type) {
  std::shared_ptr<Object> made = GeeTypes::create_collection(kind, element_type);
  // An ItemKind can make no other fillable collection than an array list, so the fallback stops
  // there. A missing GeeArrayList of ints can still come from the native int kind, but a missing
  // GeeHashSet stays nullptr.
  if (made == nullptr && kind == "GeeArrayList") {
    if (const ItemKind* native = ItemKind::native(element_type)) {
      made = native->new_list();
    }
  }
  return made;
}

CollectionAccess* IndirectCollection::access(const std::shared_ptr<Object>& obj,
                                             const char* function) {
  return access_of<CollectionAccess>(obj, function, "GEE_IS_COLLECTION (obj)");
}

int IndirectCollection::size(const std::shared_ptr<Object>& obj) const {
  CollectionAccess* c = access(obj, "IndirectCollection::size");
  return c != nullptr ? c->size() : 0;
}

std::vector<Value> IndirectCollection::get_values(const std::shared_ptr<Object>& obj) const {
  CollectionAccess* c = access(obj, "IndirectCollection::get_values");
  return c != nullptr ? c->get_values() : std::vector<Value>();
}

bool IndirectCollection::add(const std::shared_ptr<Object>& obj, const Value& value) const {
  CollectionAccess* c = access(obj, "IndirectCollection::add");
  // False comes from a missing interface as well as from add_value itself, so the result alone
  // does not tell the two apart.
  return c != nullptr && c->add_value(value);
}

bool IndirectCollection::remove(const std::shared_ptr<Object>& obj, const Value& value) const {
  CollectionAccess* c = access(obj, "IndirectCollection::remove");
  return c != nullptr && c->remove_value(value);
}

bool IndirectCollection::contains(const std::shared_ptr<Object>& obj, const Value& value) const {
  CollectionAccess* c = access(obj, "IndirectCollection::contains");
  return c != nullptr && c->contains_value(value);
}

void IndirectCollection::clear(const std::shared_ptr<Object>& obj) const {
  if (CollectionAccess* c = access(obj, "IndirectCollection::clear")) {
    c->clear();
  }
}

bool IndirectCollection::is_empty(const std::shared_ptr<Object>& obj) const {
  CollectionAccess* c = access(obj, "IndirectCollection::is_empty");
  // An object without the interface counts as empty, in agreement with the 0 that size gives for
  // it.
  return c == nullptr || c->is_empty();
}

std::shared_ptr<Object> IndirectCollection::empty() const {
  // The Value-based kind passes the request on to the native kind of the element type, so the
  // result is nullptr when there is none.
  return ItemKind::of_values(element_type()).empty_collection();
}

std::shared_ptr<Object> IndirectCollection::create(Type type) const {
  if (!type.is_a(GeeTypes::collection())) {
    g_critical("IndirectCollection::create: assertion 'type is a GeeCollection' failed (%s)",
               type.name().c_str());
    return nullptr;
  }
  for (const KindRow& row : kCollectionKinds) {
    // A collection type derived from a listed one but named otherwise matches no row and ends in
    // the critical message after the loop.
    if (type.name() == row.requested) {
      std::shared_ptr<Object> made = make(row.made, element_type());
      if (made == nullptr) {
        // A string_view cannot be passed for %s; the temporary string lives until the call
        // returns.
        g_critical("IndirectCollection::create: no %s of %s exists in this program",
                   std::string(row.made).c_str(), element_type().name().c_str());
      }
      return made;
    }
  }
  g_critical("IndirectCollection::create: cannot make a collection of type %s",
             type.name().c_str());
  return nullptr;
}

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
