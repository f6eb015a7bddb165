/*
 * Gives each node its creation number and checks its anchor, and offers casts to the concrete
 * kinds that return null on a mismatch. The numbers come from one counter shared by all nodes,
 * which is what lets a mapping sort its keys.
 */
#include "libquillory/Yaml/Node.h"

#include <glib.h>

#include "libquillory/Helpers/RegexHelper.h"
#include "libquillory/Yaml/EmptyNode.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/Yaml/SequenceNode.h"

namespace Quillory::Yaml {

namespace {

// One thread; never reset, so creation numbers stay unique for the life of the process.
std::int64_t next_id = 0;

}  // namespace

Node::Node(std::optional<std::string> anchor, std::optional<std::string> tag) {
  // The expression's name reads the other way round: a match means the anchor is accepted. g_error
  // aborts the process, so no node with a refused anchor ever exists.
  if (anchor && !Helpers::RegexHelper::get_non_alpha_numeric_characters().match(*anchor)) {
    g_error("Node:22: Anchor value must contain alphanumerical characters only: %s.",
            anchor->c_str());
  }
  anchor_ = std::move(anchor);
  tag_ = std::move(tag);
  id_ = next_id++;
}

Node::~Node() = default;

ScalarNode* Node::as_scalar() {
  // The static cast trusts get_node_type, so a class that reports SCALAR must derive from
  // ScalarNode; the same holds for the other kinds below.
  return get_node_type() == NodeType::SCALAR ? static_cast<ScalarNode*>(this) : nullptr;
}
const ScalarNode* Node::as_scalar() const {
  return get_node_type() == NodeType::SCALAR ? static_cast<const ScalarNode*>(this) : nullptr;
}
SequenceNode* Node::as_sequence() {
  return get_node_type() == NodeType::SEQUENCE ? static_cast<SequenceNode*>(this) : nullptr;
}
const SequenceNode* Node::as_sequence() const {
  return get_node_type() == NodeType::SEQUENCE ? static_cast<const SequenceNode*>(this) : nullptr;
}
MappingNode* Node::as_mapping() {
  return get_node_type() == NodeType::MAPPING ? static_cast<MappingNode*>(this) : nullptr;
}
const MappingNode* Node::as_mapping() const {
  return get_node_type() == NodeType::MAPPING ? static_cast<const MappingNode*>(this) : nullptr;
}

const std::shared_ptr<Node>& Node::get_empty() {
  // Created on first use and deliberately never freed, so references to it stay valid during
  // static destruction at exit.
  static const auto* empty = new std::shared_ptr<Node>(std::make_shared<EmptyNode>());
  return *empty;
}

}  // namespace Quillory::Yaml
