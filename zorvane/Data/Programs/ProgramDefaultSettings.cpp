/*
 * Extends the plain settings with two optional values and hooks them into the base class's
 * merging, writing and reading. Each override deals with its own values and leaves the rest, such
 * as the clock speed, to ProgramSettings. An unset value is neither merged nor written, so it
 * stays distinct from an empty text or false.
 */
#include "Data/Programs/ProgramDefaultSettings.h"

#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/NodeBuilder.h"

namespace Data::Programs {

Quillory::Type ProgramDefaultSettings::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramDefaultSettings, ProgramSettings>(
          "DataProgramsProgramDefaultSettings")
          .property("extra-arguments", &ProgramDefaultSettings::get_extra_arguments,
                    &ProgramDefaultSettings::set_extra_arguments)
          .build();
  return type;
}

ProgramDefaultSettings::ProgramDefaultSettings() = default;

std::shared_ptr<ProgramDefaultSettings> ProgramDefaultSettings::create() {
  return std::make_shared<ProgramDefaultSettings>();
}

void ProgramDefaultSettings::set_extra_arguments(
    const std::optional<std::string>& extra_arguments) {
  extra_arguments_ = extra_arguments;
  notify("extra-arguments");
}

void ProgramDefaultSettings::set_show_output(const std::optional<bool>& show_output) {
  show_output_ = show_output;
}

void ProgramDefaultSettings::merge_override_additional(const ProgramSettings& settings) {
  // Plain settings fail the cast and bring only their clock speed. Between default settings, an
  // empty extra-arguments text counts as set and replaces the old one.
  if (auto defaults = dynamic_cast<const ProgramDefaultSettings*>(&settings)) {
    if (defaults->extra_arguments_) set_extra_arguments(defaults->extra_arguments_);
    if (defaults->show_output_) set_show_output(defaults->show_output_);
  }
  ProgramSettings::merge_override_additional(settings);
}

void ProgramDefaultSettings::build_additional_properties(
    Quillory::Yaml::MappingNode& mapping, const Quillory::Yaml::NodeBuilder& builder) const {
  if (extra_arguments_)
    builder.add_mapping(mapping, std::string("extra-arguments"), *extra_arguments_);
  // An explicit false is kept as a pair, while an unset flag leaves no pair.
  if (show_output_)
    builder.add_mapping(mapping, std::string("show-output"),
                        std::string(*show_output_ ? "true" : "false"));
  ProgramSettings::build_additional_properties(mapping, builder);
}

bool ProgramDefaultSettings::apply_property_value(const std::string& key,
                                                  const std::string& value) {
  if (key == "extra-arguments") {
    set_extra_arguments(value);
    return true;
  }
  if (key == "show-output") {
    // Text other than the two exact words, such as True, clears the flag. The key still counts as
    // taken, so it does not become a map entry.
    if (value == "true")
      set_show_output(true);
    else if (value == "false")
      set_show_output(false);
    else
      set_show_output(std::nullopt);
    return true;
  }
  return ProgramSettings::apply_property_value(key, value);
}

}  // namespace Data::Programs
