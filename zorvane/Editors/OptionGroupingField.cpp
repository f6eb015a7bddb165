/*
 * Puts a sub-menu of option settings behind a single menu row. The field creates its menu once, in
 * the constructor, and passes the menu's cancelled, saved and finished signals on as its own, so a
 * listener needs to know only the row. Activating the row runs that menu, and
 * populate_settings_from_fields later lets the menu write its fields into the settings it is
 * given.
 */
#include "Editors/OptionGroupingField.h"

#include <glib.h>

#include "Data/Options/OptionGrouping.h"
#include "Menus/Concrete/OptionGroupingMenu.h"
#include "Menus/MenuBrowser.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

OptionGroupingField::OptionGroupingField(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<Data::Options::OptionGrouping>& grouping,
    const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
    const std::shared_ptr<Data::Programs::ProgramSettings>& defaults,
    const std::string& program_name, const std::optional<std::string>& title_prefix)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      grouping_(grouping),
      menu_(std::make_shared<Menus::Concrete::OptionGroupingMenu>(grouping, settings, defaults,
                                                                  program_name, title_prefix)) {
  // These handlers hold a bare this. The menu is shared through get_menu and can outlive the
  // field, so the connections are kept for the destructor to cut.
  connections_.push_back(menu_->signal_cancelled().connect([this] { signal_cancelled().emit(); }));
  connections_.push_back(menu_->signal_saved().connect([this] { signal_saved().emit(); }));
  connections_.push_back(menu_->signal_finished().connect([this] { signal_finished().emit(); }));
}

OptionGroupingField::~OptionGroupingField() {
  // Without this, a menu still held elsewhere would call into a destroyed field at its next
  // signal.
  for (auto& connection : connections_) connection.disconnect();
}

std::shared_ptr<OptionGroupingField> OptionGroupingField::create(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<Data::Options::OptionGrouping>& grouping,
    const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
    const std::shared_ptr<Data::Programs::ProgramSettings>& defaults,
    const std::string& program_name, const std::optional<std::string>& title_prefix) {
  // An empty id or name is refused like a null grouping. Defaults are not checked here, since null
  // is allowed for them.
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  g_return_val_if_fail(grouping != NULL, nullptr);
  g_return_val_if_fail(settings != NULL, nullptr);
  return std::make_shared<OptionGroupingField>(std::move(id), std::move(name), std::move(help),
                                               grouping, settings, defaults, program_name,
                                               title_prefix);
}

Quillory::Type OptionGroupingField::static_type() {
  // The type is built once, at the first call, and later calls return the same one.
  static const Quillory::Type type =
      Quillory::ClassBuilder<OptionGroupingField, Menus::Fields::MenuItemField>(
          "FieldsOptionGroupingField")
          .implements<Menus::SubMenuItem>()
          .property("menu", &OptionGroupingField::get_menu)
          .property("value", &OptionGroupingField::get_value, &OptionGroupingField::set_value)
          .build();
  return type;
}

bool OptionGroupingField::change_value(
    const std::shared_ptr<Data::Options::OptionGrouping>& grouping) {
  if (!grouping) {
    g_critical("OptionGroupingField: '%s' was given no grouping.", get_id().c_str());
    return false;
  }
  // The grouping is replaced before the signal goes out, so a listener that calls get_value
  // already sees the new one.
  grouping_ = grouping;
  signal_changed().emit();
  return true;
}

void OptionGroupingField::set_value(
    const std::shared_ptr<Data::Options::OptionGrouping>& grouping) {
  // Listeners to "changed" are told first, from change_value, and the property notification
  // follows. set_field_value takes the same path without the notification.
  change_value(grouping);
  notify("value");
}

std::shared_ptr<Menus::Menu> OptionGroupingField::get_menu() const { return menu_; }

void OptionGroupingField::populate_settings_from_fields(Data::Programs::ProgramSettings& target) {
  menu_->populate_settings_from_fields(target);
}

Quillory::Value OptionGroupingField::get_field_value() const {
  return Quillory::Value::from_object(Data::Options::OptionGrouping::static_type(), grouping_);
}

void OptionGroupingField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_object_as<Data::Options::OptionGrouping>());
}

void OptionGroupingField::activate(Menus::MenuSelector&) {
  // The result of the run is not looked at here: how the menu ended reaches listeners through the
  // signals forwarded in the constructor.
  if (auto browser = Menus::MenuBrowser::create(menu_)) browser->run();
}

}  // namespace Editors
