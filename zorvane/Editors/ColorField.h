#pragma once

#include <sigc++/connection.h>

#include <memory>
#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Data {
class Color;
}
namespace Menus {
class ColorDisplayLayer;
}
namespace Menus {
class Menu;
namespace Fields {
class UIntField;
}
}  // namespace Menus

namespace Editors {

// A colour, shown by its spec. Activation opens a sub-menu of red, green and blue and of hue,
// saturation and value, kept in step, beside a swatch of the colour being edited; only its Save
// copies the edited colour into the field.
class ColorField : public Menus::Fields::MenuItemField {
 public:
  // The field's own colour starts black and takes color's values when one is given.
  ColorField(std::string id, std::string name, std::optional<std::string> help,
             const std::shared_ptr<Data::Color>& color);
  ~ColorField() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The field's own colour object, kept for the field's life: a holder sees later changes.
  const std::shared_ptr<Data::Color>& get_value() const { return color_; }
  // Takes color's values when its spec differs ("changed"); "value" is notified always. None is
  // refused with a critical message.
  void set_value(const std::shared_ptr<Data::Color>& color);
  // The copy being edited in the latest sub-menu; none before the first activation.
  const std::shared_ptr<Data::Color>& get_edited_color() const { return edited_color_; }
  // The latest sub-menu, for the screens that show it.
  const std::shared_ptr<Menus::Menu>& get_color_menu() const { return color_menu_; }

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override { return 7; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return true; }
  void activate(Menus::MenuSelector& selector) override;

 private:
  bool change_value(const std::shared_ptr<Data::Color>& color);
  void on_rgb_changed();
  void on_hsv_changed();
  bool save_edited_color();

  std::shared_ptr<Data::Color> color_;
  std::shared_ptr<Menus::Menu> color_menu_;
  std::shared_ptr<Data::Color> edited_color_;
  std::shared_ptr<Menus::Fields::UIntField> red_field_;
  std::shared_ptr<Menus::Fields::UIntField> green_field_;
  std::shared_ptr<Menus::Fields::UIntField> blue_field_;
  std::shared_ptr<Menus::Fields::UIntField> hue_field_;
  std::shared_ptr<Menus::Fields::UIntField> saturation_field_;
  std::shared_ptr<Menus::Fields::UIntField> value_field_;
  std::shared_ptr<Menus::ColorDisplayLayer> swatch_;
  // Blocked while one triple sets the other, so an update never feeds back.
  sigc::connection rgb_connections_[3];
  sigc::connection hsv_connections_[3];
  // The selector that activated the sub-menu, while it runs.
  Menus::MenuSelector* activating_selector_ = nullptr;
};

}  // namespace Editors
