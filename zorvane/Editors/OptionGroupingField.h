#pragma once

#include <sigc++/connection.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/MenuItemField.h"
#include "Menus/SubMenuItem.h"

namespace Data::Options {
class OptionGrouping;
}
namespace Data::Programs {
class ProgramSettings;
}
namespace Menus::Concrete {
class OptionGroupingMenu;
}

namespace Editors {

// The row of an option grouping in a settings menu: it opens the sub-menu of the grouping's
// members. Its values are taken by the menu that holds it (populate_settings_from_fields).
class OptionGroupingField : public Menus::Fields::MenuItemField, public Menus::SubMenuItem {
 public:
  OptionGroupingField(std::string id, std::string name, std::optional<std::string> help,
                      const std::shared_ptr<Data::Options::OptionGrouping>& grouping,
                      const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
                      const std::shared_ptr<Data::Programs::ProgramSettings>& defaults,
                      const std::string& program_name,
                      const std::optional<std::string>& title_prefix);
  ~OptionGroupingField() override;
  // Null, with a critical message, when id, name, grouping or settings are missing.
  static std::shared_ptr<OptionGroupingField> create(
      std::string id, std::string name, std::optional<std::string> help,
      const std::shared_ptr<Data::Options::OptionGrouping>& grouping,
      const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
      const std::shared_ptr<Data::Programs::ProgramSettings>& defaults,
      const std::string& program_name, const std::optional<std::string>& title_prefix);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Data::Options::OptionGrouping>& get_value() const { return grouping_; }
  // Replaces the grouping (null refused) and emits "changed"; the menu is not rebuilt.
  void set_value(const std::shared_ptr<Data::Options::OptionGrouping>& grouping);
  std::shared_ptr<Menus::Menu> get_menu() const override;
  const std::shared_ptr<Menus::Concrete::OptionGroupingMenu>& get_grouping_menu() const {
    return menu_;
  }
  void populate_settings_from_fields(Data::Programs::ProgramSettings& target);

  bool is_menu_item() const override { return true; }
  std::string get_value_text() const override { return {}; }
  int get_minimum_menu_value_text_length() const override { return 0; }
  bool has_value() const override { return true; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  // Runs the grouping menu in a menu browser of its own.
  void activate(Menus::MenuSelector& selector) override;

 private:
  bool change_value(const std::shared_ptr<Data::Options::OptionGrouping>& grouping);

  std::shared_ptr<Data::Options::OptionGrouping> grouping_;
  std::shared_ptr<Menus::Concrete::OptionGroupingMenu> menu_;
  std::vector<sigc::connection> connections_;
};

}  // namespace Editors
