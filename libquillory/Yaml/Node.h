#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "libquillory/Yaml/NodeType.h"

struct yaml_event_s;

namespace Quillory::Yaml {

namespace Events {
class Event;
}

class ScalarNode;
class SequenceNode;
class MappingNode;

// One node of a YAML tree. Collections own their children; every node carries a creation
// number, unique and rising in creation order, by which a collection orders its children.
class Node {
 public:
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::optional<std::string>& get_anchor() const { return anchor_; }
  const std::optional<std::string>& get_tag() const { return tag_; }
  std::int64_t get_id() const { return id_; }

  virtual NodeType get_node_type() const = 0;
  virtual bool get_is_canonical() const = 0;

  // A new event that describes the node (a collection's start event).
  virtual std::shared_ptr<Events::Event> get_event() const = 0;
  // The same event straight in libyaml's form, for the writer; the caller owns raw.
  virtual void create_raw_event(yaml_event_s& raw) const = 0;

  // The node as its kind, or null when it is of another kind.
  ScalarNode* as_scalar();
  const ScalarNode* as_scalar() const;
  SequenceNode* as_sequence();
  const SequenceNode* as_sequence() const;
  MappingNode* as_mapping();
  const MappingNode* as_mapping() const;

  // The node of kind none, which writes nothing.
  static const std::shared_ptr<Node>& get_empty();

 protected:
  // Stops the program when an anchor is given that is not made of letters, digits, '_' and '-'.
  Node(std::optional<std::string> anchor, std::optional<std::string> tag);

 private:
  std::optional<std::string> anchor_;
  std::optional<std::string> tag_;
  std::int64_t id_;
};

}  // namespace Quillory::Yaml
