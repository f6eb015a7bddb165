#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Menus/Fields/MenuItemField.h"

namespace Data::Platforms {
class PlatformProgramSettingsMap;
}

namespace Editors {

// The platform edit menu's "Program Settings" row: opens one settings menu per program on the
// field's own copy of the platform's map; changed when that menu was saved.
class PlatformProgramSettingsMapField : public Menus::Fields::MenuItemField {
 public:
  using Programs = Platform::Programs;

  PlatformProgramSettingsMapField(std::string id, std::string name, std::optional<std::string> help,
                                  std::string platform_name,
                                  const Data::Platforms::PlatformProgramSettingsMap& settings,
                                  std::shared_ptr<Programs> programs);
  ~PlatformProgramSettingsMapField() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& get_value() const {
    return value_;
  }
  // Takes the map itself (null refused) and emits "changed".
  void set_value(const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& settings);
  void set_programs(const std::shared_ptr<Programs>& programs);
  void set_platform_name(const std::string& name) { platform_name_ = name; }

  bool is_menu_item() const override { return true; }
  std::string get_value_text() const override { return {}; }
  int get_minimum_menu_value_text_length() const override { return 0; }
  bool has_value() const override { return true; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  void activate(Menus::MenuSelector& selector) override;

 private:
  bool change_value(const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& settings);

  std::string platform_name_;
  std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap> value_;
  std::shared_ptr<Programs> programs_;
};

}  // namespace Editors
