#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/MenuItemField.h"

namespace Menus::Fields {

// One string out of a list, or none; LEFT and RIGHT move through the list without wrapping,
// activation picks one in a string selector. A list without a choice fails validation unless no
// choice is allowed.
class StringSelectionField : public MenuItemField {
 public:
  StringSelectionField(std::string id, std::string name, std::optional<std::string> help,
                       std::vector<std::string> items, const std::optional<std::string>& value);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The chosen item, none when nothing is chosen.
  std::optional<std::string> get_value() const;
  void set_value(const std::optional<std::string>& text);
  const std::vector<std::string>& get_items() const { return items_; }
  // Whether a list left without a choice passes validation (it gives no value).
  bool get_allow_no_choice() const { return allow_no_choice_; }
  void set_allow_no_choice(bool allow) { allow_no_choice_ = allow; }
  int get_selected_index() const { return selected_index_; }

  // Replaces the choices; the item equal to the chosen text stays chosen (none when it is gone).
  // Emits "changed" in any case.
  void set_items(std::vector<std::string> items);
  void add_item(std::string item);
  // None clears the choice; a text chooses the first item equal to it; a text that no item
  // equals changes nothing. True when the choice moved ("changed" emitted).
  bool change_value(const std::optional<std::string>& text);

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override { return longest_item_; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return selected_index_ >= 0; }
  // "%s not selected." when there are items, none is chosen and no choice is not allowed.
  bool do_validation() override;
  bool select_previous() override;
  bool select_next() override;
  void activate(MenuSelector& selector) override;

 protected:
  bool change_index(int index);

  std::vector<std::string> items_;
  // -1 when nothing is chosen.
  int selected_index_ = -1;

 private:
  int longest_item_ = 0;
  bool allow_no_choice_ = false;
};

}  // namespace Menus::Fields
