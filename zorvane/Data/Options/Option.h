#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/MenuObject.h"
#include "Data/Options/OptionType.h"
#include "libquillory/Object.h"

namespace Quillory::Yaml {
class MappingNode;
class NodeBuilder;
}  // namespace Quillory::Yaml

namespace Data::Options {

class OptionSet;

// One thing the user may set for a program, and how its setting becomes command-line text.
class Option : public Quillory::Object, public MenuObject {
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

  // What an abstract method reports when a kind (or its editor) does not supply it.
  void report_abstract(const char* method) const;

 protected:
  explicit Option(const std::shared_ptr<OptionSet>& parent);

 private:
  std::weak_ptr<OptionSet> parent_;
  Text name_;
  Text help_;
  bool locked_ = false;
  Text option_;
  Text setting_name_;
};

}  // namespace Data::Options
