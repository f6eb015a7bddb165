#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Options/OptionType.h"
#include "Menus/Menu.h"
#include "Menus/MenuObject.h"
#include "libquillory/Object.h"

namespace Quillory::Yaml {
class MappingNode;
class NodeBuilder;
}  // namespace Quillory::Yaml

namespace Data::Options {

class OptionSet;

// One thing the user may set for a program, and how its setting becomes command-line text.
class Option : public Quillory::Object, public Menus::MenuObject {
 public:
  using Text = std::optional<std::string>;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  ~Option() override;

  // The list the option was created for; it holds the option, not the other way round.
  std::shared_ptr<OptionSet> get_parent() const;

  const Text& get_name() const { return name_; }
  void set_name(const Text& name);
  const Text& get_help() const { return help_; }
  void set_help(const Text& help);
  bool get_locked() const { return locked_; }
  void set_locked(bool locked);
  const Text& get_option() const { return option_; }
  void set_option(const Text& option);
  // The key of the option's value in settings maps: the prefixed name once a prefix was applied,
  // else the name.
  const Text& get_setting_name() const;

  // The setting name becomes prefix followed by the name (no separator added).
  virtual void set_setting_prefix(const std::string& prefix);
  virtual bool is_option_required() const;
  // The text this option puts on the command line for a setting (nullopt: no setting, use the
  // default). nullopt or "" adds nothing.
  virtual Text get_option_from_setting_value(const Text& value) const;
  // The option's pairs after "type" in its list's sequence: its readable and writable properties.
  virtual void populate_yaml_mapping(const Quillory::Yaml::NodeBuilder& builder,
                                     Quillory::Yaml::MappingNode& mapping) const;
  // Runs once the option's mapping was read.
  virtual void post_yaml_load();
  virtual OptionType get_option_type() const;

  // The editing side: the definition editor (the menu object contract, with build_edit_fields
  // for the fields every kind shares) and the per-game setting field.
  void build_menu(Menus::MenuBuilder& builder) override;
  virtual void build_edit_fields(Menus::MenuBuilder& builder);
  bool apply_changed_field(Menus::Menu& menu, Menus::Fields::MenuItemField& field) override;
  bool validate_menu(Menus::Menu& menu) override;
  virtual std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value);
  virtual Text get_setting_value_from_field(Menus::Fields::MenuItemField& field);
  bool save_object(Menus::Menu& menu) override;
  void release_fields() override;

  // The required "Name" field that the option, grouping and choice editors share: letters,
  // digits and blanks only.
  static void add_name_field(const Text& name, Menus::MenuBuilder& builder);

 protected:
  explicit Option(const std::shared_ptr<OptionSet>& parent);

  // What an abstract method reports when a kind does not supply it.
  void report_abstract(const char* method) const;
  // The editor's check of the "min_value" and "max_value" rows of a number kind (field type F):
  // bounds that cross are refused through the menu's "error".
  template <class F>
  static bool validate_bounds(Menus::Menu& menu);
  static bool refuse_crossed_bounds(Menus::Menu& menu);

 private:
  std::weak_ptr<OptionSet> parent_;
  Text name_;
  Text help_;
  bool locked_ = false;
  Text option_;
  Text setting_name_;
};

template <class F>
bool Option::validate_bounds(Menus::Menu& menu) {
  auto minimum = std::dynamic_pointer_cast<F>(menu.get_field("min_value"));
  auto maximum = std::dynamic_pointer_cast<F>(menu.get_field("max_value"));
  if (!minimum || !maximum || minimum->get_value() <= maximum->get_value()) return true;
  return refuse_crossed_bounds(menu);
}

}  // namespace Data::Options
