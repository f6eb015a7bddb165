#pragma once

#include "Data/Options/Option.h"

namespace Data::Options {

// An option that is on or off; on puts the option text on the command line.
class FlagOption : public Option {
 public:
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  explicit FlagOption(const std::shared_ptr<OptionSet>& parent);
  static std::shared_ptr<FlagOption> create(const std::shared_ptr<OptionSet>& parent);

  bool get_on_by_default() const { return on_by_default_; }
  void set_on_by_default(bool on_by_default);

  // "true" and "false" decide; any other text, and no setting, give the default.
  bool get_setting_value(const Text& value) const;
  static std::string format_setting(bool on);

  bool is_option_required() const override { return true; }
  Text get_option_from_setting_value(const Text& value) const override;
  OptionType get_option_type() const override { return OptionType::FLAG; }

 private:
  bool on_by_default_ = false;
};

}  // namespace Data::Options
