#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libquillory/Yaml/MappingStyle.h"
#include "libquillory/Yaml/Node.h"

namespace Quillory::Yaml {

namespace Events {
class MappingStart;
}

class MappingNode : public Node {
 public:
  struct Pair {
    std::shared_ptr<Node> key;
    std::shared_ptr<Node> value;
  };

  // The key nodes of a mapping in pair order, read in place.
  class KeyRange {
   public:
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = std::shared_ptr<Node>;
      using difference_type = std::ptrdiff_t;
      using pointer = const std::shared_ptr<Node>*;
      using reference = const std::shared_ptr<Node>&;

      Iterator() = default;
      explicit Iterator(std::vector<Pair>::const_iterator at) : at_(at) {}
      reference operator*() const { return at_->key; }
      pointer operator->() const { return &at_->key; }
      Iterator& operator++() {
        ++at_;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++at_;
        return before;
      }
      bool operator==(const Iterator& other) const { return at_ == other.at_; }

     private:
      std::vector<Pair>::const_iterator at_;
    };

    explicit KeyRange(const std::vector<Pair>& pairs) : pairs_(&pairs) {}
    Iterator begin() const { return Iterator(pairs_->begin()); }
    Iterator end() const { return Iterator(pairs_->end()); }
    std::size_t size() const { return pairs_->size(); }

   private:
    const std::vector<Pair>* pairs_;
  };

  explicit MappingNode(std::optional<std::string> anchor = std::nullopt,
                       std::optional<std::string> tag = std::nullopt, bool is_implicit = true,
                       MappingStyle style = MappingStyle::ANY);
  static std::shared_ptr<MappingNode> from_event(const Events::MappingStart& event);
  // Null (with a critical message) for another event type.
  static std::shared_ptr<MappingNode> from_raw(const yaml_event_s& raw);

  bool get_is_implicit() const { return is_implicit_; }
  MappingStyle get_style() const { return style_; }

  // Pairs are kept in creation order of the key nodes, whatever the order of the set calls.
  // Setting a key node already held replaces its value. A pair without key or value is refused
  // whole, with a critical message.
  void set(std::shared_ptr<Node> key, std::shared_ptr<Node> value);
  // Sets value under a new plain scalar key (no tag) made from text.
  void set_scalar(std::string key, std::shared_ptr<Node> value);
  void reserve(std::size_t count) { pairs_.reserve(count); }

  // The value of that very key node in this mapping, or null.
  std::shared_ptr<Node> get(const Node& key) const;
  // The value of the earliest-created scalar key with that text, or null.
  std::shared_ptr<Node> get_scalar(std::string_view key) const;
  bool has_key(const Node& key) const;

  const std::vector<Pair>& pairs() const { return pairs_; }
  std::size_t pair_count() const { return pairs_.size(); }
  KeyRange keys() const { return KeyRange(pairs_); }
  std::vector<std::shared_ptr<ScalarNode>> scalar_keys() const;

  NodeType get_node_type() const override { return NodeType::MAPPING; }
  bool get_is_canonical() const override { return !is_implicit_; }
  std::shared_ptr<Events::Event> get_event() const override;
  void create_raw_event(yaml_event_s& raw) const override;

 private:
  std::vector<Pair>::const_iterator find(std::int64_t key_id) const;

  bool is_implicit_;
  MappingStyle style_;
  std::vector<Pair> pairs_;
};

}  // namespace Quillory::Yaml
