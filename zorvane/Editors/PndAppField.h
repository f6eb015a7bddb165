#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Data::Packages {
class AppItem;
}

namespace Editors {

// One installed PND application, picked in the application chooser.
class PndAppField : public Menus::Fields::MenuItemField {
 public:
  // Holds the catalogue's application of that id in that package, or none.
  PndAppField(std::string id, std::string name, std::optional<std::string> help,
              const std::optional<std::string>& app_id, const std::optional<std::string>& pnd_id);
  // Empty id or name is refused with a critical warning (null).
  static std::shared_ptr<PndAppField> create(std::string id, std::string name,
                                             std::optional<std::string> help,
                                             const std::optional<std::string>& app_id,
                                             const std::optional<std::string>& pnd_id);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Data::Packages::AppItem>& get_value() const { return app_; }
  void set_value(const std::shared_ptr<Data::Packages::AppItem>& app);
  // "" without an application.
  std::string get_pnd_app_id() const;
  std::string get_pnd_id() const;

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override { return -1; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return app_ != nullptr; }
  void activate(Menus::MenuSelector& selector) override;

 private:
  // Only another object is a change.
  bool change_value(const std::shared_ptr<Data::Packages::AppItem>& app);

  std::shared_ptr<Data::Packages::AppItem> app_;
};

}  // namespace Editors
