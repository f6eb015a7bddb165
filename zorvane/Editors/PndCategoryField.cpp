/*
 * Stores a PND category path as a menu row's value, shows its last part and lets the user pick
 * another in a chooser. The path text is what is kept; the category object is looked up from it
 * when asked for. All changes after construction pass through change_value, which emits "changed"
 * when the stored path really differs, and activation redraws the row on that result.
 */
#include "Editors/PndCategoryField.h"

#include <glib.h>

#include "Data/Packages/CategoryBase.h"
#include "Data/Packages/PndData.h"
#include "Data/Provider.h"
#include "Layers/Controls/PndCategoryChooser.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

PndCategoryField::PndCategoryField(std::string id, std::string name,
                                   std::optional<std::string> help,
                                   std::optional<std::string> value)
    : MenuItemField(std::move(id), std::move(name), std::move(help)), value_(std::move(value)) {}

std::shared_ptr<PndCategoryField> PndCategoryField::create(std::string id, std::string name,
                                                           std::optional<std::string> help,
                                                           std::optional<std::string> value) {
  // An empty id or name is stopped before an object is made; an unset value passes, as it is a
  // valid starting state.
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  return std::make_shared<PndCategoryField>(std::move(id), std::move(name), std::move(help),
                                            std::move(value));
}

Quillory::Type PndCategoryField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PndCategoryField, Menus::Fields::MenuItemField>(
          "FieldsPndCategoryField")
          .property("value", &PndCategoryField::get_value, &PndCategoryField::set_value)
          .build();
  return type;
}

bool PndCategoryField::change_value(const std::optional<std::string>& path) {
  // Unset and "" are different values here: going from one to the other emits "changed", although
  // the row shows nothing for both.
  if (path == value_) return false;
  value_ = path;
  signal_changed().emit();
  return true;
}

void PndCategoryField::set_value(const std::optional<std::string>& path) {
  // "value" is notified whether or not the path differed; set_field_value makes the same change
  // without that notification.
  change_value(path);
  notify("value");
}

std::shared_ptr<Data::Packages::CategoryBase> PndCategoryField::category() const {
  // The catalogue is asked on each call and nothing is cached. An unset path is looked up as "",
  // and without a catalogue the result is null.
  auto index = Data::pnd_data();
  return index ? index->get_category_from_path(value_.value_or("")) : nullptr;
}

std::string PndCategoryField::get_value_text() const {
  // GLib names the last part of "" ".", which is no category name; the root shows as nothing.
  if (!value_ || value_->empty()) return std::string();
  // For a path "Main/Sub" the row shows "Sub"; a main category alone shows its own name.
  return Menus::Fields::path_base_name(value_);
}

Quillory::Value PndCategoryField::get_field_value() const {
  return Quillory::Value::from_string(value_);
}

void PndCategoryField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_string());
}

bool PndCategoryField::has_value() const { return Menus::Fields::has_text(value_); }

void PndCategoryField::activate(Menus::MenuSelector& selector) {
  auto chooser = std::make_shared<Layers::Controls::PndCategoryChooser>(
      "category_chooser", "Choose Category: " + get_name());
  const std::optional<std::string> path = chooser->run(value_.value_or(""));
  // An unset result means nothing was picked and keeps the old path. A result of "" is a real
  // choice and is stored when the value was something else, an unset one included.
  if (!path || !change_value(path)) return;
  selector.update_selected_item_value();
  selector.update(true);
}

}  // namespace Editors
