#pragma once

#include <optional>
#include <string>

#include "libquillory/Yaml/Events/Event.h"

namespace Quillory::Yaml::Events {

// The events that describe a node: scalar, sequence start and mapping start.
class NodeEvent : public Event {
 public:
  const std::optional<std::string>& get_anchor() const { return anchor_; }
  const std::optional<std::string>& get_tag() const { return tag_; }
  virtual bool get_is_canonical() const = 0;

  static const char* type_name() { return "QuilloryYamlEventsNodeEvent"; }

 protected:
  // Stops the program when the anchor is not made of letters, digits, '_' and '-' only.
  NodeEvent(EventType event_type, std::optional<std::string> anchor,
            std::optional<std::string> tag);
  // Takes anchor and tag from the parsed event unchecked.
  explicit NodeEvent(const yaml_event_s& raw);

 private:
  std::optional<std::string> anchor_;
  std::optional<std::string> tag_;
};

}  // namespace Quillory::Yaml::Events
