#pragma once

#include <optional>

#include "Data/Programs/ProgramSettings.h"

namespace Data::Programs {

// A program's own settings: plain settings plus the extra arguments appended after the option
// arguments, and whether the launcher shows the program's output after every run.
class ProgramDefaultSettings : public ProgramSettings {
 public:
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  ProgramDefaultSettings();
  static std::shared_ptr<ProgramDefaultSettings> create();

  const std::optional<std::string>& get_extra_arguments() const { return extra_arguments_; }
  void set_extra_arguments(const std::optional<std::string>& extra_arguments);
  // Unset, or the flag; not a property, and set without notification.
  const std::optional<bool>& get_show_output() const { return show_output_; }
  void set_show_output(const std::optional<bool>& show_output);

  // Extra arguments and show output come only from other default settings, and only when set.
  void merge_override_additional(const ProgramSettings& settings) override;
  void build_additional_properties(Quillory::Yaml::MappingNode& mapping,
                                   const Quillory::Yaml::NodeBuilder& builder) const override;
  bool apply_property_value(const std::string& key, const std::string& value) override;

 private:
  std::optional<std::string> extra_arguments_;
  std::optional<bool> show_output_;
};

}  // namespace Data::Programs
