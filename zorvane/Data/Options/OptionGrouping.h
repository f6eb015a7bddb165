#pragma once

#include "Data/Options/Option.h"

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

 private:
  std::shared_ptr<OptionSet> options_;
};

}  // namespace Data::Options
