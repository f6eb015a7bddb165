/*
 * Builds sequence operations from nested iterators. A view holds its source and a stream function,
 * and each iterator() call wraps a fresh iterator of the source in a filtering, mapping or joining
 * one. Chained views therefore nest, and one next() on the outermost pulls items through the whole
 * chain. Eager operations run such an iterator at once, or use the wrapped container directly when
 * it offers the needed access interface. The caller's functions sit behind shared pointers, so
 * iterators share them and can outlive the view.
 */
#include "libquillory/Enumerable.h"

#include <glib.h>

#include <unordered_map>
#include <utility>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/CollectionAccess.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ListAccess.h"

namespace Quillory {

namespace {

// Iterates nothing; stands in for a collection of a type no container exists for.
class NothingIterable : public Gee::Iterable {
 public:
  // Only the address of kind is kept, so kind must outlive this object and its iterators.
  explicit NothingIterable(const Gee::ItemKind& kind) : kind_(&kind) {}
  const Gee::ItemKind& item_kind() const override { return *kind_; }
  std::unique_ptr<Gee::Iterator> iterator() const override {
    class Nothing : public Gee::Iterator {
     public:
      explicit Nothing(const Gee::ItemKind& kind) : Iterator(kind) {}
      bool next() override { return false; }
      const void* get() const override { return nullptr; }
    };
    return std::make_unique<Nothing>(*kind_);
  }

 private:
  const Gee::ItemKind* kind_;
};

// next() runs the source ahead past rejected items, so get() can hand out the source's current
// item without a copy. With items 1, 2, 3, 4 and a predicate for even numbers, the first next()
// consumes 1 and stops on 2.
class FilterIterator : public Gee::Iterator {
 public:
  // The base is initialized before the members, so the item kind is read from source before source
  // is moved away.
  FilterIterator(std::unique_ptr<Gee::Iterator> source,
                 std::shared_ptr<const Enumerable::Predicate> predicate)
      : Iterator(source->item_kind()),
        source_(std::move(source)),
        predicate_(std::move(predicate)) {}
  bool next() override {
    while (source_->next()) {
      if ((*predicate_)(source_->get_value())) return true;
    }
    return false;
  }
  const void* get() const override { return source_->get(); }

 private:
  std::unique_ptr<Gee::Iterator> source_;
  std::shared_ptr<const Enumerable::Predicate> predicate_;
};

// Calls map once for each item and keeps the result, so repeated get() calls do not compute it
// again. get() gives the address of a Value, so kind must describe items held as Values, and the
// next next() overwrites that Value.
class MapIterator : public Gee::Iterator {
 public:
  MapIterator(const Gee::ItemKind& kind, std::unique_ptr<Gee::Iterator> source,
              std::shared_ptr<const Enumerable::MapFunc> map)
      : Iterator(kind), source_(std::move(source)), map_(std::move(map)) {}
  bool next() override {
    if (!source_->next()) return false;
    current_ = (*map_)(source_->get_value());
    return true;
  }
  const void* get() const override { return &current_; }

 private:
  std::unique_ptr<Gee::Iterator> source_;
  std::shared_ptr<const Enumerable::MapFunc> map_;
  Value current_;
};

// The first part's items, then the second's; the second iteration starts when the first ends.
class ConcatIterator : public Gee::Iterator {
 public:
  ConcatIterator(std::unique_ptr<Gee::Iterator> first, std::shared_ptr<Gee::Iterable> other)
      : Iterator(first->item_kind()), first_(std::move(first)), other_(std::move(other)) {}
  bool next() override {
    // first_ doubles as the state: while it is set, the first part is still running.
    if (first_) {
      if (first_->next()) return true;
      first_.reset();
      // The second part may store its items differently; adapting its iterator gives get() one
      // item kind across both parts.
      second_ = item_kind().adapt(other_->iterator());
      other_.reset();
    }
    return second_ && second_->next();
  }
  const void* get() const override { return first_ ? first_->get() : second_->get(); }

 private:
  std::unique_ptr<Gee::Iterator> first_;
  std::shared_ptr<Gee::Iterable> other_;
  std::unique_ptr<Gee::Iterator> second_;
};

// Iterators have their own current item but share one next function, so state kept in that
// function carries over. A function that counts up from 0 and ends at 3 gives 0, 1, 2 to the first
// iterator and nothing to a second.
class UnfoldingIterable : public Gee::Iterable {
 public:
  UnfoldingIterable(const Gee::ItemKind& kind, Enumerable::UnfoldFunc next)
      : kind_(&kind), next_(std::make_shared<const Enumerable::UnfoldFunc>(std::move(next))) {}
  const Gee::ItemKind& item_kind() const override { return *kind_; }
  std::unique_ptr<Gee::Iterator> iterator() const override {
    class Unfolding : public Gee::Iterator {
     public:
      Unfolding(const Gee::ItemKind& kind, std::shared_ptr<const Enumerable::UnfoldFunc> next)
          : Iterator(kind), next_(std::move(next)) {}
      bool next() override {
        std::optional<Value> item = (*next_)();
        if (!item) return false;
        current_ = std::move(*item);
        return true;
      }
      const void* get() const override { return &current_; }

     private:
      std::shared_ptr<const Enumerable::UnfoldFunc> next_;
      Value current_;
    };
    return std::make_unique<Unfolding>(*kind_, next_);
  }

 private:
  const Gee::ItemKind* kind_;
  std::shared_ptr<const Enumerable::UnfoldFunc> next_;
};

// An invalid type has no default to construct, so the result is then an empty Value.
Value null_default(Type type) { return type.is_valid() ? Value(type) : Value(); }

}  // namespace

// A lazy view: its wrapped iterable is the sequence it was made from.
class Enumerable::View : public Enumerable {
 public:
  // kind describes what stream yields, which can differ from the source's kind, as it may after
  // select.
  View(std::shared_ptr<Enumerable> source, const Gee::ItemKind& kind, StreamFunc stream)
      : Enumerable(std::move(source), kind),
        stream_(std::make_shared<const StreamFunc>(std::move(stream))) {}

  std::unique_ptr<Gee::Iterator> iterator() const override {
    // Starts from the source's own iterator, not from Enumerable::iterator(), which would adapt
    // the items to the view's kind before the stream function saw them.
    return (*stream_)(wrapped()->iterator());
  }

 private:
  std::shared_ptr<const StreamFunc> stream_;
};

// iterable is copied and not moved, because the same argument list also reads through it and the
// evaluation order is unspecified. It must not be null.
Enumerable::Enumerable(std::shared_ptr<Gee::Iterable> iterable)
    : Enumerable(iterable, iterable->item_kind()) {}

Enumerable::Enumerable(std::shared_ptr<Gee::Iterable> iterable, const Gee::ItemKind& kind)
    : iterable_(std::move(iterable)), kind_(&kind) {}

Enumerable::~Enumerable() = default;

Type Enumerable::static_type() {
  static const Type type = ClassBuilder<Enumerable>("QuilloryEnumerable")
                               .implements<Gee::Iterable>()
                               .property("element-type", &Enumerable::element_type,
                                         {.nick = "element-type", .blurb = "element-type"})
                               .build();
  return type;
}

std::shared_ptr<Enumerable> Enumerable::self() const {
  // Views and conversions hold their source; a sequence outside a shared_ptr cannot be one.
  return std::const_pointer_cast<Enumerable>(
      std::static_pointer_cast<const Enumerable>(shared_from_this()));
}

std::unique_ptr<Gee::Iterator> Enumerable::iterator() const {
  // Matters when the sequence was given a kind other than its iterable's, as empty() can do.
  return kind_->adapt(iterable_->iterator());
}

std::shared_ptr<Enumerable> Enumerable::stream(const Gee::ItemKind& kind, StreamFunc stream) const {
  return std::make_shared<View>(self(), kind, std::move(stream));
}

std::shared_ptr<Enumerable> Enumerable::where(Predicate predicate) const {
  auto shared = std::make_shared<const Predicate>(std::move(predicate));
  return stream(*kind_, [shared](std::unique_ptr<Gee::Iterator> source) {
    return std::make_unique<FilterIterator>(std::move(source), shared);
  });
}

std::shared_ptr<Enumerable> Enumerable::select(Type result_type, MapFunc map) const {
  auto shared = std::make_shared<const MapFunc>(std::move(map));
  const Gee::ItemKind& kind = Gee::ItemKind::of_values(result_type);
  // The lambda holds a reference to kind and the view holds its address, so kind must outlive
  // both.
  return stream(kind, [shared, &kind](std::unique_ptr<Gee::Iterator> source) {
    return std::make_unique<MapIterator>(kind, std::move(source), shared);
  });
}

std::shared_ptr<Enumerable> Enumerable::concat(std::shared_ptr<Gee::Iterable> other) const {
  // A null other logs a critical message and gives a null pointer, not an empty sequence, so the
  // result cannot be chained blindly.
  g_return_val_if_fail(other != nullptr, nullptr);
  return stream(*kind_, [other](std::unique_ptr<Gee::Iterator> source) {
    return std::make_unique<ConcatIterator>(std::move(source), other);
  });
}

// Decides from the element type where it can. If Dog and Cat are classes derived from Animal, a
// sequence of Dog gives itself for Animal and the shared empty sequence for Cat, while a sequence
// of Animal must test each item for Dog. The filtered view keeps this sequence's element type.
std::shared_ptr<Enumerable> Enumerable::of_type(Type target) const {
  const Type g = element_type();
  if (g.is_a(target)) {
    return self();
  }
  if (g.is_object() || g.is_interface()) {
    if (g.is_interface() || target.is_a(g)) {
      return where([target](const Value& item) {
        const std::shared_ptr<Object>& object = item.get_object();
        // Null items are dropped here, while the shortcut that returns this sequence keeps them.
        return object != nullptr && object->is_a(target);
      });
    }
    return empty(target);
  }
  // For other item types nothing matches, but iterating this view still runs the source to its
  // end.
  return where([](const Value&) { return false; });
}

std::shared_ptr<Enumerable> Enumerable::sort(CompareFunc compare) const {
  std::unique_ptr<Gee::Iterator> it = iterator();
  std::shared_ptr<Object> list = kind_->collect(*it);
  // Without a compare function the new list stays in iteration order.
  if (auto* access = dynamic_cast<Gee::ListAccess*>(list.get()); access && compare) {
    access->sort_values(compare);
  }
  return std::make_shared<Enumerable>(std::dynamic_pointer_cast<Gee::Iterable>(list));
}

std::shared_ptr<Object> Enumerable::to_list() const {
  auto object = std::dynamic_pointer_cast<Object>(iterable_);
  // The list is returned uncopied, so changes to the result also change this sequence. A view
  // wraps another sequence and not a list, so it goes on to collect its items.
  if (object != nullptr && dynamic_cast<Gee::ListAccess*>(object.get()) != nullptr) {
    return object;
  }
  std::unique_ptr<Gee::Iterator> it = iterator();
  return kind_->collect(*it);
}

std::shared_ptr<Object> Enumerable::to_collection() const {
  auto object = std::dynamic_pointer_cast<Object>(iterable_);
  // Accepts collections that are not lists, so callers cannot count on list access to the result.
  if (object != nullptr && dynamic_cast<Gee::CollectionAccess*>(object.get()) != nullptr) {
    return object;
  }
  std::unique_ptr<Gee::Iterator> it = iterator();
  return kind_->collect(*it);
}

std::vector<Value> Enumerable::to_array() const {
  std::vector<Value> items;
  if (auto* access = dynamic_cast<const Gee::CollectionAccess*>(iterable_.get())) {
    items.reserve(static_cast<std::size_t>(access->size()));
  }
  std::unique_ptr<Gee::Iterator> it = iterator();
  while (it->next()) items.push_back(it->get_value());
  return items;
}

int Enumerable::size() const {
  // Holds only because a plain sequence has exactly its container's items. A view wraps a sequence
  // instead, so it is counted by iterating, which runs its functions.
  if (auto* access = dynamic_cast<const Gee::CollectionAccess*>(iterable_.get())) {
    return access->size();
  }
  int count = 0;
  std::unique_ptr<Gee::Iterator> it = iterator();
  while (it->next()) ++count;
  return count;
}

// Pulls at most one item, so a filtered view runs only up to its first match.
bool Enumerable::any() const { return iterator()->next(); }

Value Enumerable::first() const {
  std::unique_ptr<Gee::Iterator> it = iterator();
  return it->next() ? it->get_value() : null_default(element_type());
}

Value Enumerable::last() const {
  std::unique_ptr<Gee::Iterator> it = iterator();
  if (!it->next()) return null_default(element_type());
  // Each item is copied before the iterator moves on, since it cannot be read back once next() has
  // returned false.
  Value item = it->get_value();
  while (it->next()) item = it->get_value();
  return item;
}

Value Enumerable::first_or_default(const Value& fallback) const {
  std::unique_ptr<Gee::Iterator> it = iterator();
  if (!it->next() || it->item_kind().is_null(it->get())) return fallback;
  return it->get_value();
}

Value Enumerable::last_or_default(const Value& fallback) const {
  std::unique_ptr<Gee::Iterator> it = iterator();
  if (!it->next()) return fallback;
  Value item = it->get_value();
  bool null = it->item_kind().is_null(it->get());
  while (it->next()) {
    item = it->get_value();
    null = it->item_kind().is_null(it->get());
  }
  // Only the final item decides: "a" followed by NULL gives fallback, not "a".
  return null ? fallback : item;
}

std::shared_ptr<Enumerable> Enumerable::empty(Type element_type) {
  // The map is never freed, so its sequences stay usable while other statics are destroyed at
  // exit.
  static auto* empties = new std::unordered_map<Type, std::shared_ptr<Enumerable>>();
  std::shared_ptr<Enumerable>& slot = (*empties)[element_type];
  if (slot == nullptr) {
    const Gee::ItemKind* native = Gee::ItemKind::native(element_type);
    std::shared_ptr<Gee::Iterable> source;
    if (native != nullptr) {
      source = std::dynamic_pointer_cast<Gee::Iterable>(native->empty_collection());
    }
    // Covers both a type with no native kind and a native collection that cannot be iterated.
    if (source == nullptr) {
      source = std::make_shared<NothingIterable>(Gee::ItemKind::of_values(element_type));
    }
    // The native kind is used only when it names exactly the requested type, so element_type() on
    // the result reports what was asked for.
    const Gee::ItemKind& kind = native != nullptr && native->type() == element_type
                                    ? *native
                                    : Gee::ItemKind::of_values(element_type);
    // make_shared cannot reach this protected constructor, hence the plain new.
    slot = std::shared_ptr<Enumerable>(new Enumerable(std::move(source), kind));
  }
  return slot;
}

std::shared_ptr<Enumerable> Enumerable::empty(const Gee::ItemKind& kind) {
  return empty(kind.type());
}

std::shared_ptr<Enumerable> Enumerable::unfold(Type element_type, UnfoldFunc next) {
  const Gee::ItemKind& kind = Gee::ItemKind::of_values(element_type);
  // The constructor takes the element type from the iterable's kind; next is not called until
  // someone iterates.
  return std::make_shared<Enumerable>(std::make_shared<UnfoldingIterable>(kind, std::move(next)));
}

}  // namespace Quillory
