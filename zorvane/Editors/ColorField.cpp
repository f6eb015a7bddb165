/*
 * Holds a colour and edits a copy of it through six number fields in a sub-menu. While the
 * sub-menu runs, a change in one triple is written to the edited copy, which then supplies the
 * numbers of the other triple and the swatch. Saving copies the result back into the field's own
 * colour object. Whether a colour has changed is decided by comparing specs.
 */
#include "Editors/ColorField.h"

#include <glib.h>

#include "Data/Color.h"
#include "Menus/ColorDisplayLayer.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

namespace {

void block_all(sigc::connection (&connections)[3], bool block) {
  // Blocking keeps the slots connected, so the same connections work again once unblocked.
  for (auto& connection : connections) connection.block(block);
}

}  // namespace

ColorField::ColorField(std::string id, std::string name, std::optional<std::string> help,
                       const std::shared_ptr<Data::Color>& color)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      color_(Data::Color::create(0, 0, 0)) {
  if (color) color_->copy_from(color.get());
}

ColorField::~ColorField() {
  // The number fields can outlive this object through a menu held elsewhere, so their slots, which
  // are bound to this, are cut here.
  for (auto& connection : rgb_connections_) connection.disconnect();
  for (auto& connection : hsv_connections_) connection.disconnect();
}

Quillory::Type ColorField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ColorField, Menus::Fields::MenuItemField>("FieldsColorField")
          .property("value", &ColorField::get_value, &ColorField::set_value)
          .build();
  return type;
}

bool ColorField::change_value(const std::shared_ptr<Data::Color>& color) {
  if (!color) {
    g_critical("ColorField: '%s' was given no colour.", get_id().c_str());
    return false;
  }
  if (color->get_spec() == color_->get_spec()) return false;
  // The values are copied into the existing object; replacing the pointer would leave holders of
  // get_value() with an outdated colour.
  color_->copy_from(color.get());
  signal_changed().emit();
  return true;
}

void ColorField::set_value(const std::shared_ptr<Data::Color>& color) {
  change_value(color);
  notify("value");
}

std::string ColorField::get_value_text() const { return color_->get_spec().value_or(""); }

Quillory::Value ColorField::get_field_value() const {
  return Quillory::Value::from_object(Data::Color::static_type(), color_);
}

void ColorField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_object_as<Data::Color>());
}

void ColorField::activate(Menus::MenuSelector& selector) {
  using Menus::Fields::UIntField;
  // Each activation starts from a fresh copy, so edits left unsaved last time are dropped.
  edited_color_ = color_->copy();
  color_menu_ = std::make_shared<Menus::Menu>(get_name(), std::nullopt,
                                              [this](Menus::Menu&) { return save_edited_color(); });
  auto make = [](const char* id, const char* name, unsigned value, unsigned max_value) {
    return std::make_shared<UIntField>(id, name, std::nullopt, value, 0u, max_value, 1u);
  };
  red_field_ = make("r", "Red", edited_color_->get_red(), 255);
  green_field_ = make("g", "Green", edited_color_->get_green(), 255);
  blue_field_ = make("b", "Blue", edited_color_->get_blue(), 255);
  hue_field_ = make("h", "Hue", edited_color_->get_hue(), 360);
  saturation_field_ = make("s", "Saturation", edited_color_->get_saturation(), 100);
  value_field_ = make("v", "Value", edited_color_->get_value(), 100);
  for (const auto& field :
       {red_field_, green_field_, blue_field_, hue_field_, saturation_field_, value_field_}) {
    color_menu_->add_item(field);
  }
  color_menu_->add_item(Menus::MenuItem::create_cancel_item());
  color_menu_->add_item(Menus::MenuItem::create_save_item());

  // Assigning to a sigc::connection does not disconnect the old slot, so those of an earlier
  // activation's fields are cut first. The new fields already have their starting numbers, so
  // filling them in triggers no handler.
  for (auto& connection : rgb_connections_) connection.disconnect();
  for (auto& connection : hsv_connections_) connection.disconnect();
  int i = 0;
  for (const auto& field : {red_field_, green_field_, blue_field_}) {
    rgb_connections_[i++] =
        field->signal_changed().connect(sigc::mem_fun(*this, &ColorField::on_rgb_changed));
  }
  i = 0;
  for (const auto& field : {hue_field_, saturation_field_, value_field_}) {
    hsv_connections_[i++] =
        field->signal_changed().connect(sigc::mem_fun(*this, &ColorField::on_hsv_changed));
  }

  auto browser = Menus::MenuBrowser::create(color_menu_);
  const SDL_Rect rect = browser->get_selector_rect();
  // The swatch starts at the selector's right edge: x 100 and width 300 put it at 400.
  // shared_from_this() needs this field to be owned by a shared_ptr.
  swatch_ =
      Menus::ColorDisplayLayer::create("color_display", static_cast<int16_t>(rect.x + rect.w), 60,
                                       std::static_pointer_cast<ColorField>(shared_from_this()));
  browser->add_layer(swatch_);
  // Set only around run(), so that a save can redraw the selector beneath and no pointer to it is
  // kept afterwards.
  activating_selector_ = &selector;
  browser->run();
  activating_selector_ = nullptr;
}

void ColorField::on_rgb_changed() {
  // These three fields have a maximum of 255, so the casts lose nothing.
  edited_color_->set_rgb(static_cast<uint8_t>(red_field_->get_value()),
                         static_cast<uint8_t>(green_field_->get_value()),
                         static_cast<uint8_t>(blue_field_->get_value()));
  // The three numbers must arrive as a set. Going from black to red 255 gives saturation 100 and
  // value 100; unblocked, setting the saturation would call on_hsv_changed with value still 0 and
  // turn the colour black again.
  block_all(hsv_connections_, true);
  hue_field_->set_value(edited_color_->get_hue());
  saturation_field_->set_value(edited_color_->get_saturation());
  value_field_->set_value(edited_color_->get_value());
  block_all(hsv_connections_, false);
  if (swatch_) swatch_->update(true);
}

void ColorField::on_hsv_changed() {
  edited_color_->set_hsv(hue_field_->get_value(), saturation_field_->get_value(),
                         value_field_->get_value());
  // The same guard the other way round. It also leaves hue, saturation and value as the user set
  // them, with no recalculation from rounded red, green and blue.
  block_all(rgb_connections_, true);
  red_field_->set_value(edited_color_->get_red());
  green_field_->set_value(edited_color_->get_green());
  blue_field_->set_value(edited_color_->get_blue());
  block_all(rgb_connections_, false);
  if (swatch_) swatch_->update(true);
}

bool ColorField::save_edited_color() {
  // Saving an unchanged colour succeeds without "changed" or a redraw.
  if (edited_color_->get_spec() == color_->get_spec()) return true;
  color_->copy_from(edited_color_.get());
  signal_changed().emit();
  if (activating_selector_) activating_selector_->update(true);
  return true;
}

}  // namespace Editors
