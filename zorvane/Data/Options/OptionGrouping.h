#pragma once

#include "Data/Options/Option.h"

namespace Data::Programs {
class ProgramSettings;
}
namespace Fields {
class OptionGroupingField;
}

namespace Data::Options {

// A named list of further options. Its members are keyed by the grouping's setting name, a slash
// and their own name; the grouping itself puts nothing on the command line.
class OptionGrouping : public Option {
 public:
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  explicit OptionGrouping(const std::shared_ptr<OptionSet>& parent);
  // A grouping with a new empty member list.
  static std::shared_ptr<OptionGrouping> create(const std::shared_ptr<OptionSet>& parent);

  const std::shared_ptr<OptionSet>& get_options() const { return options_; }
  void set_options(const std::shared_ptr<OptionSet>& options);

  // Gives every member the grouping's setting name followed by "/" as prefix.
  void apply_member_prefix();

  void set_setting_prefix(const std::string& prefix) override;
  bool is_option_required() const override { return false; }
  Text get_option_from_setting_value(const Text& value) const override;
  // Exactly name, help and options, whatever else is set.
  void populate_yaml_mapping(const Quillory::Yaml::NodeBuilder& builder,
                             Quillory::Yaml::MappingNode& mapping) const override;
  void post_yaml_load() override;
  OptionType get_option_type() const override { return OptionType::GROUPING; }
  // Saving the grouping's editor re-keys its members under its current name.
  bool save_object(Menus::Menu& menu) override;

  // The definition editor: name, the member list and help.
  void build_menu(Menus::MenuBuilder& builder) override;
  void build_edit_fields(Menus::MenuBuilder& builder) override;
  // Takes the "options" field: its list becomes the members.
  bool apply_changed_field(Menus::Menu& menu, Menus::Fields::MenuItemField& field) override;
  // A grouping has no setting field of its own: callers ask for get_grouping_field.
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;

  // The settings menus' row for the grouping: a sub-menu of its members' setting fields over
  // settings, whose Reset falls back to defaults (may be null). A null title prefix is the game
  // settings' form, which hides and skips locked members.
  std::shared_ptr<Fields::OptionGroupingField> get_grouping_field(
      const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
      const std::shared_ptr<Data::Programs::ProgramSettings>& defaults,
      const std::string& program_name, const std::optional<std::string>& title_prefix);

 private:
  std::shared_ptr<OptionSet> options_;
};

}  // namespace Data::Options
