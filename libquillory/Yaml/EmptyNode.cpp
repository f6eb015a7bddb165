/*
 * Stands for a node with nothing to write; the event object and the raw event both come from
 * EmptyEvent, so the two forms agree.
 */
#include "libquillory/Yaml/EmptyNode.h"

#include "libquillory/Yaml/Events/EmptyEvent.h"

namespace Quillory::Yaml {

EmptyNode::EmptyNode() : Node(std::nullopt, std::nullopt) {}

std::shared_ptr<Events::Event> EmptyNode::get_event() const {
  return std::make_shared<Events::EmptyEvent>();
}

void EmptyNode::create_raw_event(yaml_event_s& raw) const {
  Events::EmptyEvent().create_raw_event(raw);
}

}  // namespace Quillory::Yaml
