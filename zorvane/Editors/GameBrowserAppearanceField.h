#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Data {
class GameBrowserAppearance;
}

namespace Editors {

// The browser's look as a sub-menu row: activation opens the appearance editor with its preview.
// The editor works on a copy, which becomes the value only when it is saved; a saved look equal
// to the default becomes no value, so that the defaults apply.
class GameBrowserAppearanceField : public Menus::Fields::MenuItemField {
 public:
  // appearance and default_appearance may be null (no value; no "Defaults" and never back to
  // no value).
  GameBrowserAppearanceField(std::string id, std::string name, std::optional<std::string> help,
                             std::optional<std::string> title,
                             std::shared_ptr<Data::GameBrowserAppearance> appearance,
                             std::shared_ptr<Data::GameBrowserAppearance> default_appearance);
  // The preferences' "Appearance" row over their stored appearance, against the built-in look.
  static std::shared_ptr<GameBrowserAppearanceField> create_preferences_field(
      std::shared_ptr<Data::GameBrowserAppearance> appearance);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Null: the default applies.
  const std::shared_ptr<Data::GameBrowserAppearance>& get_value() const { return value_; }
  // Takes it and emits "changed" (even for the same one), then notifies "value".
  void set_value(const std::shared_ptr<Data::GameBrowserAppearance>& appearance);
  const std::optional<std::string>& get_title() const { return title_; }
  const std::shared_ptr<Data::GameBrowserAppearance>& get_default_appearance() const {
    return default_appearance_;
  }

  bool is_menu_item() const override { return true; }
  std::string get_value_text() const override { return {}; }
  int get_minimum_menu_value_text_length() const override { return 0; }
  bool has_value() const override;
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  void activate(Menus::MenuSelector& selector) override;

 private:
  void on_menu_saved(const std::shared_ptr<Data::GameBrowserAppearance>& edited);

  std::optional<std::string> title_;
  std::shared_ptr<Data::GameBrowserAppearance> value_;
  std::shared_ptr<Data::GameBrowserAppearance> default_appearance_;
};

}  // namespace Editors
