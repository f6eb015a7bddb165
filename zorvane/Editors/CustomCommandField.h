#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/MenuItemField.h"

class Program;

namespace Data::Packages {
class AppItem;
class MountSet;
}  // namespace Data::Packages

namespace Editors {

class CustomCommandModel;

// A program's custom launch script, or none for its application's own command. Activation opens
// a desktop dialog with a shell editor, the stock script and a terminal in the mounted package.
// A package the field mounts stays mounted, held by the field, until release() or set_app().
class CustomCommandField : public Menus::Fields::MenuItemField {
 public:
  // The program's display name makes the dialog's title; its application the stock script.
  static std::shared_ptr<CustomCommandField> create(std::string id, std::string name,
                                                    std::optional<std::string> help,
                                                    const Program& program,
                                                    std::optional<std::string> value);
  // mount_set null takes the front end's.
  CustomCommandField(std::string id, std::string name, std::optional<std::string> help,
                     const std::string& program_name, std::shared_ptr<Data::Packages::AppItem> app,
                     std::optional<std::string> value,
                     std::shared_ptr<Data::Packages::MountSet> mount_set = nullptr);
  // Leaves a held package mounted: release() is the one place that unmounts it.
  ~CustomCommandField() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::string& get_title() const { return title_; }
  void set_program_name(const std::string& name);
  const std::shared_ptr<Data::Packages::AppItem>& get_app() const { return app_; }
  // Releases the held package first; "changed" and "app" always.
  void set_app(const std::shared_ptr<Data::Packages::AppItem>& app);
  const std::optional<std::string>& get_value() const { return value_; }
  // "changed" and "value" always.
  void set_value(const std::optional<std::string>& text);
  // Unmounts the package this field mounted, if any, and forgets its folder and stock script.
  void release();

  const std::optional<std::string>& get_held_package() const { return held_package_; }
  const std::optional<std::string>& get_mount_folder() const { return mount_folder_; }
  const std::optional<std::string>& get_stock_script() const { return stock_script_; }

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override { return 0; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override;
  void activate(Menus::MenuSelector& selector) override;

  // The steps of an activation around the dialog, apart so that they run without a display.
  // Mounts the application's package when needed and reads its stock script once; the model
  // starts the dialog from the field's state.
  std::unique_ptr<CustomCommandModel> prepare();
  // Applies what the dialog ended with: after OK removes a stale launch script, stores the
  // result and announces it; the selector (may be null) redraws the row when has_value changed.
  void finish(const CustomCommandModel& model, bool had_value, Menus::MenuSelector* selector);
  // The whole activation; without a display it reports "error" and changes nothing.
  void run_dialog(Menus::MenuSelector* selector);

 private:
  void remove_stale_script();
  // Where the package's own files lie once links are resolved: the mount folder, and where the
  // package library shows them from (an application folder, or the payload it unpacked beside the
  // mount folders).
  std::vector<std::string> package_roots() const;

  std::string title_;
  std::shared_ptr<Data::Packages::MountSet> mount_set_;
  std::optional<std::string> held_package_;
  std::optional<std::string> mount_folder_;
  std::optional<std::string> value_;
  std::optional<std::string> stock_script_;
  std::shared_ptr<Data::Packages::AppItem> app_;
};

}  // namespace Editors
