#pragma once

#include "Data/Options/Option.h"

namespace Data::Options {

// A free text put on the command line right after the option text, as it stands.
class StringOption : public Option {
 public:
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  explicit StringOption(const std::shared_ptr<OptionSet>& parent);
  static std::shared_ptr<StringOption> create(const std::shared_ptr<OptionSet>& parent);

  const Text& get_default_value() const { return default_value_; }
  void set_default_value(const Text& default_value);

  // The setting itself, or the default when there is none (which may be absent too).
  Text get_setting_value(const Text& value) const;
  static std::string format_setting(const Text& field_text);

  bool is_option_required() const override { return true; }
  Text get_option_from_setting_value(const Text& value) const override;
  OptionType get_option_type() const override { return OptionType::STRING; }

 private:
  Text default_value_;
};

}  // namespace Data::Options
