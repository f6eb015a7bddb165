/*
 * Holds an optional folder path picked in a full-screen chooser, with a separate starting folder
 * for a field that is still empty. Setters and the chooser share change_value(), so "changed" is
 * emitted only for a different path. The text and its minimum length are both worked out from the
 * current path when asked for.
 */
#include "Menus/Fields/FolderField.h"

#include <algorithm>

#include "InterfaceHelper.h"
#include "Layers/Controls/FolderChooser.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

FolderField::FolderField(std::string id, std::string name, std::optional<std::string> help,
                         std::optional<std::string> value, std::optional<std::string> root_path)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      value_(std::move(value)),
      root_path_(std::move(root_path)) {}

Quillory::Type FolderField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<FolderField, MenuItemField>("MenusFieldsFolderField")
          .property("value", &FolderField::get_value, &FolderField::set_value)
          .build();
  return type;
}

// The comparison is of the exact text: "/music" and "/music/" are different values, and replacing
// one with the other emits "changed".
bool FolderField::change_value(const std::optional<std::string>& path) {
  if (path == value_) return false;
  value_ = path;
  signal_changed().emit();
  return true;
}

void FolderField::set_value(const std::optional<std::string>& path) {
  change_value(path);
  notify("value");
}

// Stays silent about "value", because MenuItemField::set_value() notifies it after this call.
void FolderField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_string());
}

std::string FolderField::get_value_text() const { return path_base_name(value_); }

// Follows the current folder, so the result can differ after each change: "documents" needs 9,
// while "a" or no folder needs 5.
int FolderField::get_minimum_menu_value_text_length() const {
  return std::max(InterfaceHelper::count_chars(get_value_text()), 5);
}

bool FolderField::has_value() const { return has_text(value_); }

void FolderField::activate(MenuSelector& selector) {
  // The chooser fills the screen, so the value cell's rectangle is not asked for.
  auto chooser = std::make_shared<Layers::Controls::FolderChooser>(
      "folder_chooser", "Choose Folder: " + get_name(), root_path_);
  // A stored path of white space counts as empty here, so the chooser then opens at the start
  // path. The start path is only a place to begin and becomes the value only when the chooser
  // returns it.
  const std::optional<std::string> chosen = chooser->run(has_value() ? value_ : start_path_);
  // The value must change before the redraw, which reads the row text again; picking the same
  // folder skips both.
  if (chosen && change_value(chosen)) {
    selector.update_selected_item_value();
    selector.update(true);
  }
}

}  // namespace Menus::Fields
