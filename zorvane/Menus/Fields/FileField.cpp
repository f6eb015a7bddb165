/*
 * Holds an optional file path that the user picks in a full-screen chooser. Setters and the
 * chooser go through change_value(), which emits "changed" only for a different path. The row
 * shows just the last component, while the full path is what is stored.
 */
#include "Menus/Fields/FileField.h"

#include "Layers/Controls/FileChooser.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

FileField::FileField(std::string id, std::string name, std::optional<std::string> help,
                     std::optional<std::string> value, std::optional<std::string> file_extensions,
                     std::optional<std::string> root_path)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      value_(std::move(value)),
      file_extensions_(std::move(file_extensions)),
      root_path_(std::move(root_path)) {}

Quillory::Type FileField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<FileField, MenuItemField>("MenusFieldsFileField")
          .property("value", &FileField::get_value, &FileField::set_value)
          .build();
  return type;
}

// No path and an empty path compare as different, so going from one to the other emits "changed"
// although has_value() is false for both.
bool FileField::change_value(const std::optional<std::string>& path) {
  if (path == value_) return false;
  value_ = path;
  signal_changed().emit();
  return true;
}

void FileField::set_value(const std::optional<std::string>& path) {
  change_value(path);
  notify("value");
}

// The "value" notification is left to MenuItemField::set_value(), which sends it after this call.
void FileField::set_field_value(const Quillory::Value& value) { change_value(value.get_string()); }

std::string FileField::get_value_text() const { return path_base_name(value_); }

// A path of white space alone counts as none, so validate() rejects it when the field is required.
bool FileField::has_value() const { return has_text(value_); }

void FileField::activate(MenuSelector& selector) {
  // The chooser fills the screen, so the value cell's rectangle is not asked for.
  auto chooser = std::make_shared<Layers::Controls::FileChooser>(
      "file_chooser", "Choose file: " + get_name(), file_extensions_, root_path_);
  const std::optional<std::string> chosen = chooser->run(value_);
  // No path back from the chooser leaves the field as it was. The row is redrawn only after the
  // stored path has changed, since the redraw reads the new text.
  if (chosen && change_value(chosen)) {
    selector.update_selected_item_value();
    selector.update(true);
  }
}

}  // namespace Menus::Fields
