/*
 * Holds a platform's program settings map as the value of a menu row and opens the settings menu
 * on it. The constructor clones the map it is given, so edits reach that clone until a setter puts
 * another map in its place. Both setters go through change_value, which refuses null; activation
 * instead passes the held map to the menu and signals a change when the menu reports a save.
 */
#include "Editors/PlatformProgramSettingsMapField.h"

#include <glib.h>

#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Menus/Concrete/PlatformProgramSettingsMapMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

PlatformProgramSettingsMapField::PlatformProgramSettingsMapField(
    std::string id, std::string name, std::optional<std::string> help, std::string platform_name,
    const Data::Platforms::PlatformProgramSettingsMap& settings, std::shared_ptr<Programs> programs)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      platform_name_(std::move(platform_name)),
      value_(Data::Platforms::PlatformProgramSettingsMap::create_clone(settings)),
      programs_(std::move(programs)) {}

PlatformProgramSettingsMapField::~PlatformProgramSettingsMapField() = default;

Quillory::Type PlatformProgramSettingsMapField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformProgramSettingsMapField, Menus::Fields::MenuItemField>(
          "FieldsPlatformProgramSettingsMapField")
          .property("value", &PlatformProgramSettingsMapField::get_value,
                    &PlatformProgramSettingsMapField::set_value)
          .build();
  return type;
}

bool PlatformProgramSettingsMapField::change_value(
    const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& settings) {
  if (!settings) {
    g_critical("PlatformProgramSettingsMapField: '%s' was given no map.", get_id().c_str());
    return false;
  }
  // The map is shared with the caller here, not cloned as in the constructor. There is no
  // comparison with the old one, so setting the same map again also emits "changed".
  value_ = settings;
  signal_changed().emit();
  return true;
}

void PlatformProgramSettingsMapField::set_value(
    const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& settings) {
  change_value(settings);
  notify("value");
}

void PlatformProgramSettingsMapField::set_programs(const std::shared_ptr<Programs>& programs) {
  // A null list is refused and the earlier programs stay in place.
  g_return_if_fail(programs != NULL);
  programs_ = programs;
}

Quillory::Value PlatformProgramSettingsMapField::get_field_value() const {
  return Quillory::Value::from_object(Data::Platforms::PlatformProgramSettingsMap::static_type(),
                                      value_);
}

void PlatformProgramSettingsMapField::set_field_value(const Quillory::Value& value) {
  // Emits "changed" for an accepted map but, unlike set_value, sends no "value" notification.
  change_value(value.get_object_as<Data::Platforms::PlatformProgramSettingsMap>());
}

void PlatformProgramSettingsMapField::activate(Menus::MenuSelector&) {
  // The constructor accepts null programs, so an empty list stands in for them here.
  auto programs = programs_ ? programs_ : std::make_shared<Programs>();
  // value_ keeps pointing to the same map, so the signal is emitted directly and not through
  // change_value. The row shows no value text, which leaves nothing to refresh in the selector.
  if (Menus::Concrete::PlatformProgramSettingsMapMenu::edit(platform_name_, value_, programs))
    signal_changed().emit();
}

}  // namespace Editors
