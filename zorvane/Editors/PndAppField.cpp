/*
 * Keeps one PND application as a menu row's value and lets the user replace it through a chooser.
 * The application object is the single piece of state: both ids and the row text are read from it
 * on demand. The setters and activation all pass through change_value, which decides whether
 * "changed" is emitted; activation then refreshes the row.
 */
#include "Editors/PndAppField.h"

#include <glib.h>

#include "Data/Packages/AppItem.h"
#include "Data/Packages/PndData.h"
#include "Data/Provider.h"
#include "Layers/Controls/PndAppChooser.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

using Data::Packages::AppItem;

namespace Editors {

PndAppField::PndAppField(std::string id, std::string name, std::optional<std::string> help,
                         const std::optional<std::string>& app_id,
                         const std::optional<std::string>& pnd_id)
    : MenuItemField(std::move(id), std::move(name), std::move(help)) {
  // Without an application id, or without a catalogue, the field starts empty; a package id alone
  // selects nothing.
  if (!app_id) return;
  if (auto index = Data::pnd_data())
    app_ = index->get_app(*app_id, pnd_id, Data::Packages::AppIdType::EXACT);
}

std::shared_ptr<PndAppField> PndAppField::create(std::string id, std::string name,
                                                 std::optional<std::string> help,
                                                 const std::optional<std::string>& app_id,
                                                 const std::optional<std::string>& pnd_id) {
  // These checks apply to callers of create; the constructor itself accepts empty texts.
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  return std::make_shared<PndAppField>(std::move(id), std::move(name), std::move(help), app_id,
                                       pnd_id);
}

Quillory::Type PndAppField::static_type() {
  // The two id properties have a getter and no setter, as they are derived from the application;
  // they change by setting "value".
  static const Quillory::Type type =
      Quillory::ClassBuilder<PndAppField, Menus::Fields::MenuItemField>("FieldsPndAppField")
          .property("value", &PndAppField::get_value, &PndAppField::set_value)
          .property("pnd-app-id", &PndAppField::get_pnd_app_id)
          .property("pnd-id", &PndAppField::get_pnd_id)
          .build();
  return type;
}

bool PndAppField::change_value(const std::shared_ptr<AppItem>& app) {
  // Pointers are compared, so two objects with the same application id still count as a change.
  // Null is accepted and clears the field.
  if (app == app_) return false;
  app_ = app;
  signal_changed().emit();
  return true;
}

void PndAppField::set_value(const std::shared_ptr<AppItem>& app) {
  // The result is ignored: "value" is notified even when the same application is set again, while
  // "changed" is not emitted then.
  change_value(app);
  notify("value");
}

std::string PndAppField::get_pnd_app_id() const {
  return app_ ? app_->get_id().value_or("") : std::string();
}

std::string PndAppField::get_pnd_id() const {
  // An application outside any package has no package id to give.
  return app_ && app_->has_pnd() ? app_->get_package_id().value_or("") : std::string();
}

std::string PndAppField::get_value_text() const {
  return app_ ? app_->get_title().value_or("") : std::string();
}

Quillory::Value PndAppField::get_field_value() const {
  return Quillory::Value::from_object(AppItem::static_type(), app_);
}

void PndAppField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_object_as<AppItem>());
}

void PndAppField::activate(Menus::MenuSelector& selector) {
  auto chooser =
      std::make_shared<Layers::Controls::PndAppChooser>("app_chooser", "Choose App: " + get_name());
  auto app = chooser->run(app_);
  // No application from the chooser leaves the field alone, so activation can replace the value
  // but not clear it. Picking the current object again also ends here, with no refresh.
  if (!app || !change_value(app)) return;
  // The row's text has to be renewed after app_ has changed, since it is taken from the
  // application's title.
  selector.update_selected_item_value();
  selector.update(true);
}

}  // namespace Editors
