/*
 * Decides which C++ form the items of a run-time type take, and supplies the kind for items held
 * as Values. native looks in a table of registered kinds and then falls back to a fixed choice per
 * fundamental type. of_values keeps one ValueItemKind per type, which boxes iterators itself but
 * leaves the making of lists and collections to the native kind. Both the table and the Value
 * kinds are created on first use and kept until the process ends.
 */
#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKind.h"

#include <glib.h>

#include <unordered_map>

#include "libquillory/Helpers/IndirectGenerics/Gee/CollectionAccess.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/FundamentalKinds.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterator.h"
#include "libquillory/Object.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

namespace {

// Created on the first call, so kinds may register during static initialization in any order. The
// table is never deleted, so code that runs at exit can still look kinds up.
std::unordered_map<Type, const ItemKind*>& natives() {
  static auto* table = new std::unordered_map<Type, const ItemKind*>();
  return *table;
}

// Items that are Values declared as one type; containers of them are the native ones of that type.
class ValueItemKind : public ItemKind {
 public:
  explicit ValueItemKind(Type type) : type_(type) {}

  Type type() const override { return type_; }
  const std::type_info& cpp_type() const override { return typeid(Value); }
  // The item is already a Value, so boxing is a plain copy.
  Value to_value(const void* item) const override { return *static_cast<const Value*>(item); }
  bool is_null(const void* item) const override {
    return static_cast<const Value*>(item)->is_null();
  }

  // Fills a native list through its run-time interface, since the Values have to be stored in the
  // native C++ form.
  std::shared_ptr<Object> collect(Iterator& iterator) const override {
    std::shared_ptr<Object> list = new_list();
    auto* access = dynamic_cast<CollectionAccess*>(list.get());
    // Also covers a null list, because dynamic_cast of nullptr gives nullptr. The iterator is then
    // left unread.
    if (access == nullptr) {
      return list;
    }
    while (iterator.next()) {
      access->add_value(iterator.get_value());
    }
    return list;
  }

  std::shared_ptr<Object> empty_collection() const override {
    // Looked up at each call, not stored at construction, so a kind registered after this object
    // was made is still found.
    const ItemKind* kind = ItemKind::native(type_);
    if (kind == nullptr) {
      g_critical("No collection of %s exists in this program", type_.name().c_str());
      return nullptr;
    }
    return kind->empty_collection();
  }

  std::unique_ptr<Iterator> adapt(std::unique_ptr<Iterator> iterator) const override {
    // Comparing addresses is enough because of_values hands out a single kind per type.
    if (&iterator->item_kind() == this) {
      return iterator;
    }
    // Reports this kind as its own, so adapting the result again returns it unchanged.
    class Boxed : public Iterator {
     public:
      Boxed(const ItemKind& kind, std::unique_ptr<Iterator> source)
          : Iterator(kind), source_(std::move(source)) {}
      bool next() override {
        if (!source_->next()) return false;
        // The Value is held in a member because get returns a pointer to it. The next successful
        // call of next overwrites what that pointer refers to, so callers must copy an item they
        // want to keep.
        current_ = source_->get_value();
        return true;
      }
      const void* get() const override { return &current_; }

     private:
      std::unique_ptr<Iterator> source_;
      Value current_;
    };
    return std::make_unique<Boxed>(*this, std::move(iterator));
  }

  std::shared_ptr<Object> empty_list() const override {
    const ItemKind* kind = ItemKind::native(type_);
    if (kind == nullptr) {
      g_critical("No collection of %s exists in this program", type_.name().c_str());
      return nullptr;
    }
    return kind->empty_list();
  }

  std::shared_ptr<Object> new_list() const override {
    const ItemKind* kind = ItemKind::native(type_);
    if (kind == nullptr) {
      g_critical("No collection of %s exists in this program", type_.name().c_str());
      return nullptr;
    }
    return kind->new_list();
  }

 private:
  Type type_;
};

}  // namespace

const ItemKind& ItemKind::of_values(Type type) {
  static auto* kinds = new std::unordered_map<Type, std::unique_ptr<ValueItemKind>>();
  // The first request for a type inserts an empty slot, which is filled below. The kind lives on
  // the heap, so the returned reference stays valid while the map grows.
  std::unique_ptr<ValueItemKind>& kind = (*kinds)[type];
  if (!kind) {
    kind = std::make_unique<ValueItemKind>(type);
  }
  return *kind;
}

namespace {

// The C++ form of a type's items when no container of that type was made yet: the canonical one
// of a fundamental kind, shared pointers to Object for classes and interfaces.
const ItemKind* canonical(Type type) {
  switch (type.fundamental()) {
    case Fundamental::Char:
      return &ItemKindOf<char>::get();
    case Fundamental::UChar:
      return &ItemKindOf<unsigned char>::get();
    case Fundamental::Int:
      return &ItemKindOf<int>::get();
    case Fundamental::UInt:
      return &ItemKindOf<unsigned>::get();
    case Fundamental::Long:
      return &ItemKindOf<long>::get();
    case Fundamental::ULong:
      return &ItemKindOf<unsigned long>::get();
    case Fundamental::Int64:
      return &ItemKindOf<long long>::get();
    case Fundamental::UInt64:
      return &ItemKindOf<unsigned long long>::get();
    case Fundamental::Float:
      return &ItemKindOf<float>::get();
    case Fundamental::Double:
      return &ItemKindOf<double>::get();
    case Fundamental::String:
      // The optional form can hold a NULL string, which std::string cannot.
      return &ItemKindOf<std::optional<std::string>>::get();
    case Fundamental::TypeValue:
      return &ItemKindOf<Type>::get();
    case Fundamental::Object:
    case Fundamental::Interface:
      return &ItemKindOf<std::shared_ptr<Object>>::get();
    default:
      // Callers must handle this: make then keeps its nullptr, and ValueItemKind logs a critical
      // message.
      return nullptr;
  }
}

}  // namespace

const ItemKind* ItemKind::native(Type type) {
  // A registered kind wins over the canonical one. If the std::string kind was registered for the
  // string type, native returns it and not the optional form.
  auto it = natives().find(type);
  if (it != natives().end()) {
    return it->second;
  }
  return canonical(type);
}

// emplace leaves an existing entry alone, which is what makes the first registration win. Only the
// address is stored, so the kind must outlive every lookup.
void ItemKind::register_native(const ItemKind& kind) { natives().emplace(kind.type(), &kind); }

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
