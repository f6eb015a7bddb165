/*
 * Keeps the children of a sequence in ascending id order and converts the sequence's start to and
 * from libyaml. from_event and from_raw build a node without children; these arrive later through
 * add, and sequences, mappings and scalars pick them out by kind. get_event and create_raw_event
 * describe the start alone, so the items and the end of the sequence need events of their own.
 */
#include "libquillory/Yaml/SequenceNode.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

#include "libquillory/Yaml/Events/RawEvent.h"
#include "libquillory/Yaml/Events/SequenceStart.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"

namespace Quillory::Yaml {

namespace {

std::optional<std::string> optional_text(const yaml_char_t* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text));
}

// Kind and type must be passed as a matching pair: the cast is unchecked and relies on
// get_node_type alone. The result is a new vector in item order that shares the nodes.
template <class Kind>
std::vector<std::shared_ptr<Kind>> of_kind(const std::vector<std::shared_ptr<Node>>& items,
                                           NodeType type) {
  std::vector<std::shared_ptr<Kind>> result;
  for (const auto& item : items) {
    if (item->get_node_type() == type) result.push_back(std::static_pointer_cast<Kind>(item));
  }
  return result;
}

}  // namespace

SequenceNode::SequenceNode(std::optional<std::string> anchor, std::optional<std::string> tag,
                           bool is_implicit, SequenceStyle style)
    : Node(std::move(anchor), std::move(tag)), is_implicit_(is_implicit), style_(style) {}

std::shared_ptr<SequenceNode> SequenceNode::from_event(const Events::SequenceStart& event) {
  return std::make_shared<SequenceNode>(event.get_anchor(), event.get_tag(),
                                        event.get_is_implicit(), event.get_style());
}

// Tests the type before touching the union, then copies the strings, so raw may be deleted
// afterwards.
std::shared_ptr<SequenceNode> SequenceNode::from_raw(const yaml_event_s& raw) {
  if (raw.type != YAML_SEQUENCE_START_EVENT) {
    g_critical(
        "SequenceNode::from_raw: assertion 'event->type == YAML_SEQUENCE_START_EVENT' failed");
    return nullptr;
  }
  const auto& data = raw.data.sequence_start;
  return std::make_shared<SequenceNode>(optional_text(data.anchor), optional_text(data.tag),
                                        data.implicit != 0, static_cast<SequenceStyle>(data.style));
}

// Keeps items_ strictly ascending by id, which the search below depends on. A null node is refused
// and leaves the list as it was.
void SequenceNode::add(std::shared_ptr<Node> node) {
  if (!node) {
    g_critical("SequenceNode::add: assertion 'node != NULL' failed");
    return;
  }
  // Nodes are nearly always added in creation order: append without searching.
  if (items_.empty() || items_.back()->get_id() < node->get_id()) {
    items_.push_back(std::move(node));
    return;
  }
  // Reached when the id is not above the last one. With ids 3, 7, 9, adding 5 finds 7 and inserts
  // before it, giving 3, 5, 7, 9.
  auto at = std::lower_bound(items_.begin(), items_.end(), node->get_id(),
                             [](const auto& item, std::int64_t id) { return item->get_id() < id; });
  // A node whose id is already present is dropped silently, so adding it twice has no effect.
  if (at != items_.end() && (*at)->get_id() == node->get_id()) return;
  items_.insert(at, std::move(node));
}

std::vector<std::shared_ptr<SequenceNode>> SequenceNode::sequences() const {
  return of_kind<SequenceNode>(items_, NodeType::SEQUENCE);
}

std::vector<std::shared_ptr<MappingNode>> SequenceNode::mappings() const {
  return of_kind<MappingNode>(items_, NodeType::MAPPING);
}

std::vector<std::shared_ptr<ScalarNode>> SequenceNode::scalars() const {
  return of_kind<ScalarNode>(items_, NodeType::SCALAR);
}

std::shared_ptr<Events::Event> SequenceNode::get_event() const {
  return std::make_shared<Events::SequenceStart>(get_anchor(), get_tag(), is_implicit_, style_);
}

void SequenceNode::create_raw_event(yaml_event_s& raw) const {
  // Zeroed first so that a failed initialization leaves YAML_NO_EVENT rather than stray contents;
  // anything raw owned before is not freed.
  std::memset(&raw, 0, sizeof raw);
  yaml_sequence_start_event_initialize(&raw, Events::RawEvent::text(get_anchor()),
                                       Events::RawEvent::text(get_tag()), is_implicit_,
                                       static_cast<yaml_sequence_style_t>(style_));
}

}  // namespace Quillory::Yaml
