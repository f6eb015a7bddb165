#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/MenuItemField.h"
#include "libquillory/Type.h"

namespace Menus::Fields {

// One member of an enum type, shown by its nick; LEFT and RIGHT move through the members in
// declaration order without wrapping, activation picks one in a value selector. Its value
// carries the enum's type, so it writes back into an enum property as it is.
class EnumField : public MenuItemField {
 public:
  // Null, with a critical message, when enum_value holds no enum.
  static std::shared_ptr<EnumField> create(std::string id, std::string name,
                                           std::optional<std::string> help,
                                           const Quillory::Value& enum_value);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  Quillory::Type get_enum_type() const { return enum_type_; }
  // The current member's number.
  int get_value() const;
  // The first member with that number, the first member when none has it; "changed" when the
  // member moves, "value" notified always.
  void set_value(int number);
  int get_position() const { return position_; }
  const std::vector<std::string>& get_nicks() const { return nicks_; }

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override { return longest_nick_; }
  Quillory::Value get_field_value() const override;
  // An enum value, or any integer taken as the member's number.
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return true; }
  bool select_previous() override;
  bool select_next() override;
  void activate(MenuSelector& selector) override;

 protected:
  EnumField(std::string id, std::string name, std::optional<std::string> help,
            Quillory::Type enum_type, int64_t number);

 private:
  bool change_position(int position);

  Quillory::Type enum_type_;
  int position_ = 0;
  std::vector<std::string> nicks_;
  std::vector<int64_t> numbers_;
  int longest_nick_ = 0;
};

}  // namespace Menus::Fields
