/*
 * Carries an anchor name between libyaml's alias event and an Event object. from_raw() checks the
 * event type before the constructor reads the alias part of the union.
 */
#include "libquillory/Yaml/Events/AnchorAlias.h"

#include <glib.h>
#include <yaml.h>

#include <cstring>

#include "libquillory/Helpers/RegexHelper.h"

namespace Quillory::Yaml::Events {

AnchorAlias::AnchorAlias(std::string anchor)
    : Event(EventType::ALIAS), anchor_(std::move(anchor)) {}

AnchorAlias::AnchorAlias(FromRaw, const yaml_event_s& raw)
    : Event(raw),
      anchor_(raw.data.alias.anchor ? reinterpret_cast<const char*>(raw.data.alias.anchor) : "") {
  // A match means the name is accepted; without one, g_error aborts the program. A null anchor has
  // become "" by now and goes through the same check.
  if (!Helpers::RegexHelper::get_non_alpha_numeric_characters().match(anchor_)) {
    g_error("AnchorAlias:21: Anchor value must contain alphanumerical characters only: %s.",
            anchor_.c_str());
  }
}

std::shared_ptr<AnchorAlias> AnchorAlias::from_raw(const yaml_event_s& raw) {
  if (!check_raw_type(raw, YAML_ALIAS_EVENT, "AnchorAlias::from_raw", "YAML_ALIAS_EVENT")) {
    return nullptr;
  }
  return std::make_shared<AnchorAlias>(FromRaw{}, raw);
}

void AnchorAlias::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  // libyaml duplicates the anchor, so raw does not point into anchor_.
  yaml_alias_event_initialize(&raw,
                              reinterpret_cast<yaml_char_t*>(const_cast<char*>(anchor_.c_str())));
}

}  // namespace Quillory::Yaml::Events
