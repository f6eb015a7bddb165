/*
 * Forwards every read to a shared source collection and turns each change into a refusal, so
 * nothing is copied and later changes of the source show through at once.
 */
#pragma once

#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A view of a collection that shows its changes and refuses its own ("GeeReadOnlyCollection").
template <class T>
class ReadOnlyCollection : public Collection<T> {
 public:
  // The source must not be null, since reads use it unchecked.
  explicit ReadOnlyCollection(std::shared_ptr<Collection<T>> source) : source_(std::move(source)) {}

  static Type static_type() {
    // No factory is passed, as a view cannot be made without a source.
    static const Type type =
        GeeTypes::register_instance("GeeReadOnlyCollection", Collection<T>::static_type(), {},
                                    typeid(ReadOnlyCollection<T>), nullptr, &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  int size() const override { return source_->size(); }
  bool read_only() const override { return true; }
  bool contains(const T& item) const override { return source_->contains(item); }
  bool add(const T&) override { return this->refuse_change("ReadOnlyCollection::add"); }
  bool remove(const T&) override { return this->refuse_change("ReadOnlyCollection::remove"); }
  void clear() override { this->refuse_change("ReadOnlyCollection::clear"); }
  bool for_each(const std::function<bool(const T&)>& f) const override {
    return source_->for_each(f);
  }
  // The iterator is the source's own, so it walks the source without going through this view.
  std::unique_ptr<Iterator> iterator() const override { return source_->iterator(); }

 private:
  // Shared ownership keeps the source alive as long as the view.
  std::shared_ptr<Collection<T>> source_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
