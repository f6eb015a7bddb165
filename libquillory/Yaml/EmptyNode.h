#pragma once

#include "libquillory/Yaml/Node.h"

namespace Quillory::Yaml {

// The node of kind none: no anchor, no tag, never canonical; the writer emits nothing for it.
class EmptyNode : public Node {
 public:
  EmptyNode();

  NodeType get_node_type() const override { return NodeType::NONE; }
  bool get_is_canonical() const override { return false; }
  std::shared_ptr<Events::Event> get_event() const override;
  void create_raw_event(yaml_event_s& raw) const override;
};

}  // namespace Quillory::Yaml
