#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKind.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterable.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterator.h"
#include "libquillory/Object.h"
#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {

// A sequence over any iterable, carrying its element type. where, select, concat and of_type give
// lazy views that compute nothing until iterated and compute afresh on every iteration, so they
// show later changes of their source. sort and the conversions are eager. A sequence keeps its
// source alive, and an iterator keeps alive what it iterates, so it outlives the view it came from.
//
// This is the run-time-typed form, with items as Values; TypedEnumerable<T> is the typed face.
class Enumerable : public Object, public Gee::Iterable {
 public:
  using Predicate = std::function<bool(const Value&)>;
  using MapFunc = std::function<Value(const Value&)>;
  using CompareFunc = std::function<int(const Value&, const Value&)>;
  // Turns an iteration of the source into the view's iteration.
  using StreamFunc =
      std::function<std::unique_ptr<Gee::Iterator>(std::unique_ptr<Gee::Iterator> source)>;
  // The next item, or nullopt to end the sequence.
  using UnfoldFunc = std::function<std::optional<Value>()>;

  // A plain sequence over iterable, whose items it has.
  explicit Enumerable(std::shared_ptr<Gee::Iterable> iterable);
  ~Enumerable() override;

  static Type static_type();
  Type get_type() const override { return static_type(); }

  Type element_type() const { return kind_->type(); }
  const Gee::ItemKind& item_kind() const override { return *kind_; }
  // What the sequence wraps: the collection of a plain sequence, the source of a view.
  const std::shared_ptr<Gee::Iterable>& wrapped() const { return iterable_; }

  std::unique_ptr<Gee::Iterator> iterator() const override;

  // Lazy views.
  std::shared_ptr<Enumerable> where(Predicate predicate) const;
  std::shared_ptr<Enumerable> select(Type result_type, MapFunc map) const;
  // Every item of this sequence, then every item of other (whose iteration starts only then).
  std::shared_ptr<Enumerable> concat(std::shared_ptr<Gee::Iterable> other) const;
  // The items whose type is target or derives from it, in order: this sequence itself when every
  // item has that type, the shared empty sequence of target when none can.
  std::shared_ptr<Enumerable> of_type(Type target) const;
  // A view whose iterations are stream(an iteration of this sequence), with items of kind.
  std::shared_ptr<Enumerable> stream(const Gee::ItemKind& kind, StreamFunc stream) const;

  // Eager operations; each iterates once, at the call.
  // A new sequence over a new list of the items sorted by compare; stable.
  std::shared_ptr<Enumerable> sort(CompareFunc compare) const;
  // The wrapped list itself, else a new array list of the items.
  std::shared_ptr<Object> to_list() const;
  // The wrapped collection itself, else a new array list of the items.
  std::shared_ptr<Object> to_collection() const;
  std::vector<Value> to_array() const;
  int size() const;
  bool any() const;
  // The first / last item; the element type's default when there is none.
  Value first() const;
  Value last() const;
  // The first / last item, or fallback when there is none or it is NULL.
  Value first_or_default(const Value& fallback) const;
  Value last_or_default(const Value& fallback) const;

  // The one empty sequence of element_type, shared for the whole process.
  static std::shared_ptr<Enumerable> empty(Type element_type);
  static std::shared_ptr<Enumerable> empty(const Gee::ItemKind& kind);
  // A sequence whose items come from calling next until it gives nullopt, on every iteration.
  static std::shared_ptr<Enumerable> unfold(Type element_type, UnfoldFunc next);

 protected:
  Enumerable(std::shared_ptr<Gee::Iterable> iterable, const Gee::ItemKind& kind);

 private:
  class View;

  std::shared_ptr<Enumerable> self() const;

  std::shared_ptr<Gee::Iterable> iterable_;
  const Gee::ItemKind* kind_;
};

}  // namespace Quillory
