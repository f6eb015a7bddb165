/*
 * Holds the key and value nodes of a YAML mapping in a vector sorted by the keys' creation
 * numbers. set keeps that order, and find relies on it for the binary search behind get and
 * has_key, which compare node identity. Lookup by text goes through get_scalar instead, a linear
 * scan. For output, get_event and create_raw_event describe just the mapping's start, without its
 * pairs.
 */
#include "libquillory/Yaml/MappingNode.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

#include "libquillory/Yaml/Events/MappingStart.h"
#include "libquillory/Yaml/Events/RawEvent.h"
#include "libquillory/Yaml/ScalarNode.h"

namespace Quillory::Yaml {

namespace {

// Keeps a missing anchor or tag (null) apart from an empty one, and copies the text so that the
// node does not depend on the event's lifetime.
std::optional<std::string> optional_text(const yaml_char_t* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text));
}

bool key_before(const MappingNode::Pair& pair, std::int64_t id) { return pair.key->get_id() < id; }

}  // namespace

MappingNode::MappingNode(std::optional<std::string> anchor, std::optional<std::string> tag,
                         bool is_implicit, MappingStyle style)
    : Node(std::move(anchor), std::move(tag)), is_implicit_(is_implicit), style_(style) {}

std::shared_ptr<MappingNode> MappingNode::from_event(const Events::MappingStart& event) {
  return std::make_shared<MappingNode>(event.get_anchor(), event.get_tag(), event.get_is_implicit(),
                                       event.get_style());
}

std::shared_ptr<MappingNode> MappingNode::from_raw(const yaml_event_s& raw) {
  if (raw.type != YAML_MAPPING_START_EVENT) {
    g_critical("MappingNode::from_raw: assertion 'event->type == YAML_MAPPING_START_EVENT' failed");
    return nullptr;
  }
  // The union member may be read only after the type check above.
  const auto& data = raw.data.mapping_start;
  return std::make_shared<MappingNode>(optional_text(data.anchor), optional_text(data.tag),
                                       data.implicit != 0, static_cast<MappingStyle>(data.style));
}

void MappingNode::set(std::shared_ptr<Node> key, std::shared_ptr<Node> value) {
  if (!key) {
    g_critical("MappingNode::set: assertion 'key != NULL' failed");
    return;
  }
  if (!value) {
    g_critical("MappingNode::set: assertion 'value != NULL' failed");
    return;
  }
  // Keys are nearly always made in the order they are set: append without searching.
  if (pairs_.empty() || pairs_.back().key->get_id() < key->get_id()) {
    pairs_.push_back({std::move(key), std::move(value)});
    return;
  }
  // Reached when the key is not newer than the last one. With keys 3, 5 and 9 held, key 7 lands on
  // 9 and is inserted before it; key 5 lands on itself and just has its value replaced.
  auto at = std::lower_bound(pairs_.begin(), pairs_.end(), key->get_id(), key_before);
  if (at != pairs_.end() && at->key->get_id() == key->get_id()) {
    at->value = std::move(value);
    return;
  }
  pairs_.insert(at, {std::move(key), std::move(value)});
}

// The key node is new and so has the highest creation number, which puts the pair last. Calling
// this twice with the same text therefore gives two pairs, not a replacement, and get_scalar keeps
// answering with the first.
void MappingNode::set_scalar(std::string key, std::shared_ptr<Node> value) {
  if (!value) {
    g_critical("MappingNode::set_scalar: assertion 'value != NULL' failed");
    return;
  }
  set(std::make_shared<ScalarNode>(std::nullopt, std::nullopt, std::move(key), true, false,
                                   ScalarStyle::ANY),
      std::move(value));
}

// Needs pairs_ sorted by key number. lower_bound gives the first key not below key_id, which may
// be a later key, hence the equality check. The iterator is invalidated when set inserts or
// reserve reallocates.
std::vector<MappingNode::Pair>::const_iterator MappingNode::find(std::int64_t key_id) const {
  auto at = std::lower_bound(pairs_.begin(), pairs_.end(), key_id, key_before);
  if (at != pairs_.end() && at->key->get_id() == key_id) return at;
  return pairs_.end();
}

std::shared_ptr<Node> MappingNode::get(const Node& key) const {
  auto at = find(key.get_id());
  return at == pairs_.end() ? nullptr : at->value;
}

bool MappingNode::has_key(const Node& key) const { return find(key.get_id()) != pairs_.end(); }

std::shared_ptr<Node> MappingNode::get_scalar(std::string_view key) const {
  for (const auto& pair : pairs_) {
    const auto* scalar = pair.key->as_scalar();
    if (scalar && scalar->get_value() == key) return pair.value;
  }
  return nullptr;
}

std::vector<std::shared_ptr<ScalarNode>> MappingNode::scalar_keys() const {
  std::vector<std::shared_ptr<ScalarNode>> result;
  for (const auto& pair : pairs_) {
    if (pair.key->get_node_type() == NodeType::SCALAR) {
      // The kind was checked just before, so the static cast holds; the result shares ownership of
      // the key nodes.
      result.push_back(std::static_pointer_cast<ScalarNode>(pair.key));
    }
  }
  return result;
}

std::shared_ptr<Events::Event> MappingNode::get_event() const {
  return std::make_shared<Events::MappingStart>(get_anchor(), get_tag(), is_implicit_, style_);
}

void MappingNode::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  yaml_mapping_start_event_initialize(&raw, Events::RawEvent::text(get_anchor()),
                                      Events::RawEvent::text(get_tag()), is_implicit_,
                                      static_cast<yaml_mapping_style_t>(style_));
}

}  // namespace Quillory::Yaml
