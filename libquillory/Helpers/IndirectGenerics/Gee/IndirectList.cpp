/*
 * Adds the operations that need positions to the collection accessor, by resolving the object to
 * ListAccess and forwarding to it. Failure to resolve is answered by result type: a Value built
 * from the element type, false, -1 or nullptr. Creation accepts fewer type names than the
 * collection accessor does, but shares its make and therefore its array list fallback.
 */
#include "libquillory/Helpers/IndirectGenerics/Gee/IndirectList.h"

#include <glib.h>

#include <string_view>

#include "libquillory/Helpers/IndirectGenerics/Gee/AccessOf.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/GeeTypes.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKind.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ListAccess.h"
#include "libquillory/Object.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// Separate from the inherited access because it demands the list interface: a set passes access,
// yet gives nullptr here.
ListAccess* IndirectList::list_access(const std::shared_ptr<Object>& obj, const char* function) {
  return access_of<ListAccess>(obj, function, "GEE_IS_LIST (obj)");
}

Value IndirectList::first(const std::shared_ptr<Object>& obj) const {
  ListAccess* l = list_access(obj, "IndirectList::first");
  // The substitute Value still carries the element type, so a caller that inspects the type sees
  // the same one as for a real item. The other methods that return an item do likewise.
  return l != nullptr ? l->first_value() : Value(element_type());
}

Value IndirectList::last(const std::shared_ptr<Object>& obj) const {
  ListAccess* l = list_access(obj, "IndirectList::last");
  return l != nullptr ? l->last_value() : Value(element_type());
}

Value IndirectList::get(const std::shared_ptr<Object>& obj, int index) const {
  ListAccess* l = list_access(obj, "IndirectList::get");
  return l != nullptr ? l->get_value_at(index) : Value(element_type());
}

Value IndirectList::remove_at(const std::shared_ptr<Object>& obj, int index) const {
  ListAccess* l = list_access(obj, "IndirectList::remove_at");
  // The index goes to the list unchecked by this accessor, as in the other positional methods.
  return l != nullptr ? l->remove_value_at(index) : Value(element_type());
}

std::shared_ptr<Object> IndirectList::slice(const std::shared_ptr<Object>& obj, int start,
                                            int stop) const {
  ListAccess* l = list_access(obj, "IndirectList::slice");
  // Here nullptr means that the object is no list.
  return l != nullptr ? l->slice_values(start, stop) : nullptr;
}

bool IndirectList::insert(const std::shared_ptr<Object>& obj, int index, const Value& value) const {
  ListAccess* l = list_access(obj, "IndirectList::insert");
  return l != nullptr && l->insert_value(index, value);
}

bool IndirectList::set(const std::shared_ptr<Object>& obj, int index, const Value& value) const {
  ListAccess* l = list_access(obj, "IndirectList::set");
  return l != nullptr && l->set_value_at(index, value);
}

int IndirectList::index_of(const std::shared_ptr<Object>& obj, const Value& value) const {
  ListAccess* l = list_access(obj, "IndirectList::index_of");
  // The substitute is -1 because 0 is a valid position.
  return l != nullptr ? l->index_of_value(value) : -1;
}

std::shared_ptr<Object> IndirectList::empty() const {
  // Resolved through the native kind of the element type, like the collection version, but asks it
  // for a list; nullptr when no native kind exists.
  return ItemKind::of_values(element_type()).empty_list();
}

std::shared_ptr<Object> IndirectList::create(Type type) const {
  if (!type.is_a(GeeTypes::list())) {
    g_critical("IndirectList::create: assertion 'type is a GeeList' failed (%s)",
               type.name().c_str());
    return nullptr;
  }
  // Views a string literal in either branch, so it stays valid for the make call and the message
  // below.
  std::string_view made;
  if (type.name() == "GeeArrayList" || type.name() == "GeeAbstractList" ||
      type.name() == "GeeList") {
    made = "GeeArrayList";
  } else if (type.name() == "GeeLinkedList") {
    made = "GeeLinkedList";
  } else {
    // Reached by types that are lists but have another name, such as a subclass of GeeArrayList.
    g_critical("IndirectList::create: cannot make a list of type %s", type.name().c_str());
    return nullptr;
  }
  // For GeeArrayList, make can fall back to the native item kind; a GeeLinkedList depends on
  // GeeTypes alone and is nullptr when it has none for this element type.
  std::shared_ptr<Object> list = make(made, element_type());
  if (list == nullptr) {
    g_critical("IndirectList::create: no %s of %s exists in this program",
               std::string(made).c_str(), element_type().name().c_str());
  }
  return list;
}

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
