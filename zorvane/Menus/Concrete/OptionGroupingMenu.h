#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Menus/Menu.h"

namespace Data::Options {
class Option;
class OptionGrouping;
class OptionSet;
}  // namespace Data::Options
namespace Data::Programs {
class ProgramSettings;
}

namespace Menus::Concrete {

// The members of one option grouping inside a settings menu. It has no Save: the menu holding
// its field takes the values when that menu is saved. Without a title prefix (the game
// settings) locked members are neither shown nor taken.
class OptionGroupingMenu : public Menu {
 public:
  // settings: what the fields start from and what Reset clears; defaults: what Reset merges in
  // afterwards (may be null).
  OptionGroupingMenu(const std::shared_ptr<Data::Options::OptionGrouping>& grouping,
                     std::shared_ptr<Data::Programs::ProgramSettings> settings,
                     std::shared_ptr<Data::Programs::ProgramSettings> defaults,
                     std::string program_name, std::optional<std::string> title_prefix);
  ~OptionGroupingMenu() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Stores each taken member's value from its field under the member's setting name.
  void populate_settings_from_fields(Data::Programs::ProgramSettings& target);

  void populate_items(ItemList& items) override;
  void do_refresh(unsigned index) override;

 private:
  void reset(unsigned position);

  std::shared_ptr<Data::Options::OptionSet> options_;
  std::shared_ptr<Data::Programs::ProgramSettings> settings_;
  std::shared_ptr<Data::Programs::ProgramSettings> defaults_;
  std::string program_name_;
  std::optional<std::string> title_prefix_;
  std::unordered_map<const Data::Options::Option*, std::shared_ptr<Fields::MenuItemField>>
      option_fields_;
};

}  // namespace Menus::Concrete
