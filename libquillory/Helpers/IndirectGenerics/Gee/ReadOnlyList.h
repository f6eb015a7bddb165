/*
 * Holds a shared list and answers reads, searches and iteration from it, while the typed changes
 * are refused here. The boxed changes inherited from List are stopped by read_only() before they
 * reach those typed methods. Bad indexes are checked and logged by the source, not by the view.
 */
#pragma once

#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A view of a list that shows its changes and refuses its own ("GeeReadOnlyList").
template <class T>
class ReadOnlyList : public List<T> {
 public:
  // Must not be null: even size() goes straight to the source.
  explicit ReadOnlyList(std::shared_ptr<List<T>> source) : source_(std::move(source)) {}

  static Type static_type() {
    static const Type type =
        GeeTypes::register_instance("GeeReadOnlyList", List<T>::static_type(), {},
                                    typeid(ReadOnlyList<T>), nullptr, &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  int size() const override { return source_->size(); }
  // List's set_value_at, insert_value and remove_value_at test this before they unbox or check the
  // index, so a refusal is logged under their own names.
  bool read_only() const override { return true; }
  bool contains(const T& item) const override { return source_->contains(item); }
  bool add(const T&) override { return this->refuse_change("ReadOnlyList::add"); }
  bool remove(const T&) override { return this->refuse_change("ReadOnlyList::remove"); }
  void clear() override { this->refuse_change("ReadOnlyList::clear"); }
  bool for_each(const std::function<bool(const T&)>& f) const override {
    return source_->for_each(f);
  }
  std::unique_ptr<Iterator> iterator() const override { return source_->iterator(); }

  // The reference leads into the source, so changing the source can change or invalidate it.
  const T& get(int index) const override { return source_->get(index); }
  void set(int, const T&) override { this->refuse_change("ReadOnlyList::set"); }
  void insert(int, const T&) override { this->refuse_change("ReadOnlyList::insert"); }
  T remove_at(int) override {
    this->refuse_change("ReadOnlyList::remove_at");
    // A T has to be returned even though nothing was removed.
    return T();
  }
  int index_of(const T& item) const override { return source_->index_of(item); }
  // The result is whatever new list the source makes, not another view.
  std::shared_ptr<List<T>> slice(int start, int stop) const override {
    return source_->slice(start, stop);
  }
  void sort(CompareFunc<T> = {}) override { this->refuse_change("ReadOnlyList::sort"); }

  // The list it shows.
  const std::shared_ptr<List<T>>& source() const { return source_; }

 private:
  std::shared_ptr<List<T>> source_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
