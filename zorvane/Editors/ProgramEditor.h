#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Programs/Program.h"
#include "Menus/ObjectEditor.h"

namespace Data::Options {
class OptionSet;
}
namespace Data::Packages {
class AppItem;
}
namespace Menus::Fields {
class EnumField;
class StringField;
}  // namespace Menus::Fields

namespace Editors {

class CustomCommandField;
class ProgramAppIdField;
class ProgramDefaultSettingsField;
class ProgramOptionsListField;

// A program's menu. Its rows follow each other: a new application fills in the name and the
// defaults, a new name or option list reaches the rows that show them.
class ProgramEditor : public Menus::TypedObjectEditor<Program> {
 public:
  explicit ProgramEditor(const std::shared_ptr<Quillory::Object>& object)
      : TypedObjectEditor(object) {}

  void build_menu(Menus::MenuBuilder& builder) override;
  // Takes "name" (trimmed; empty is none) and "options" (the field's set becomes the program's);
  // a failed save puts both back, as the menu does with the properties it wrote.
  bool apply_changed_field(Menus::Menu& menu, Menus::Fields::MenuItemField& field) override;
  // The program's save, the error reported on the menu.
  bool save_object(Menus::Menu& menu) override;
  // Also lets go of the package the command row may hold mounted.
  void release_fields() override;

 private:
  void on_app_id_changed();
  // The application that runs for the id: the first that matches it in the current index.
  static std::shared_ptr<Data::Packages::AppItem> running_app(const std::string& app_id,
                                                              Data::Packages::AppIdType type);
  // The package file's full path, else "".
  static std::string package_of(const std::shared_ptr<Data::Packages::AppItem>& app);

  // What apply_changed_field replaced, until the save ends.
  std::optional<std::optional<std::string>> name_before_save_;
  std::shared_ptr<Data::Options::OptionSet> options_before_save_;

  std::shared_ptr<Menus::Fields::StringField> name_field_;
  std::shared_ptr<Menus::Fields::EnumField> app_id_type_field_;
  std::shared_ptr<ProgramAppIdField> app_id_field_;
  std::shared_ptr<Menus::Fields::StringField> package_field_;
  std::shared_ptr<CustomCommandField> custom_command_field_;
  std::shared_ptr<ProgramOptionsListField> options_field_;
  std::shared_ptr<ProgramDefaultSettingsField> default_settings_field_;
};

}  // namespace Editors
