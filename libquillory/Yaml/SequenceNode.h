#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libquillory/Yaml/Node.h"
#include "libquillory/Yaml/SequenceStyle.h"

namespace Quillory::Yaml {

namespace Events {
class SequenceStart;
}

class SequenceNode : public Node {
 public:
  explicit SequenceNode(std::optional<std::string> anchor = std::nullopt,
                        std::optional<std::string> tag = std::nullopt, bool is_implicit = true,
                        SequenceStyle style = SequenceStyle::ANY);
  static std::shared_ptr<SequenceNode> from_event(const Events::SequenceStart& event);
  // Null (with a critical message) for another event type.
  static std::shared_ptr<SequenceNode> from_raw(const yaml_event_s& raw);

  bool get_is_implicit() const { return is_implicit_; }
  SequenceStyle get_style() const { return style_; }

  // Items are kept in creation order of the item nodes, whatever the order of the add calls;
  // a node already held stays once. A null node is refused with a critical message.
  void add(std::shared_ptr<Node> node);
  void reserve(std::size_t count) { items_.reserve(count); }

  const std::vector<std::shared_ptr<Node>>& items() const { return items_; }
  std::size_t item_count() const { return items_.size(); }
  std::vector<std::shared_ptr<SequenceNode>> sequences() const;
  std::vector<std::shared_ptr<MappingNode>> mappings() const;
  std::vector<std::shared_ptr<ScalarNode>> scalars() const;

  NodeType get_node_type() const override { return NodeType::SEQUENCE; }
  bool get_is_canonical() const override { return !is_implicit_; }
  std::shared_ptr<Events::Event> get_event() const override;
  void create_raw_event(yaml_event_s& raw) const override;

 private:
  bool is_implicit_;
  SequenceStyle style_;
  std::vector<std::shared_ptr<Node>> items_;
};

}  // namespace Quillory::Yaml
