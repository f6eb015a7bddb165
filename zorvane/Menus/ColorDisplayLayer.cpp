/*
 * Paints a framed sample of the colour a field is editing, with the colour's text spec below a
 * dividing line. Both dimensions come from the monospaced font, so the text row scales with it.
 * The layer keeps no colour of its own: each draw asks the field again, and paints nothing once
 * the field is gone or has no edited colour.
 */
#include "Menus/ColorDisplayLayer.h"

#include "Data/Color.h"
#include "Editors/ColorField.h"
#include "InterfaceHelper.h"
#include "SdlHandles.h"

namespace Menus {

namespace {

int swatch_width() { return InterfaceHelper::get().get_monospaced_font_width(8) + 2; }

int swatch_height() {
  return swatch_width() + InterfaceHelper::get().get_monospaced_font_height() - 10;
}

}  // namespace

ColorDisplayLayer::ColorDisplayLayer(std::string id, int16_t xpos, int16_t ypos,
                                     const std::shared_ptr<Editors::ColorField>& color_field)
    : Layers::SurfaceLayer(std::move(id), swatch_width(), swatch_height(), xpos, ypos, 0u),
      color_field_(color_field),
      font_(InterfaceHelper::get().get_monospaced_font()),
      font_height_(InterfaceHelper::get().get_monospaced_font_height()) {}

std::shared_ptr<ColorDisplayLayer> ColorDisplayLayer::create(
    std::string id, int16_t xpos, int16_t ypos,
    const std::shared_ptr<Editors::ColorField>& color_field) {
  g_return_val_if_fail(color_field != nullptr, nullptr);
  return std::make_shared<ColorDisplayLayer>(std::move(id), xpos, ypos, color_field);
}

void ColorDisplayLayer::draw() {
  // The locked pointer keeps the field alive until drawing ends.
  auto field = color_field_.lock();
  if (!field || !field->get_edited_color()) return;
  const Data::Color& color = *field->get_edited_color();
  InterfaceHelper& helper = InterfaceHelper::get();
  const int w = get_width();
  const int h = get_height();
  // With a width of 82 and a font height of 20, h is 82 + 20 - 10 = 92 and g is 92 - 5 - 20 = 67.
  // The font height cancels out, so the dividing line sits at the width minus 15.
  const int g = h - 5 - font_height_;
  const SDL_Color white = helper.get_white_color();
  const SDL_Color shown{color.get_red(), color.get_green(), color.get_blue(), 0};
  draw_rectangle_outline(0, 0, static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1), white,
                         255);
  draw_rectangle_fill(1, 1, static_cast<int16_t>(w - 3), static_cast<int16_t>(g), shown, 255);
  draw_rectangle_outline(0, static_cast<int16_t>(g), static_cast<int16_t>(w), 1, white, 255);
  // A dark colour would not show on the black background.
  const SDL_Color text_color = color.get_value() < 25 ? white : shown;
  const std::string spec = color.get_spec().value_or("");
  SurfacePtr text(spec.empty() ? nullptr
                               : TTF_RenderText_Shaded(font_, spec.c_str(), text_color,
                                                       helper.get_black_color()));
  blit_surface(text.get(), nullptr, SDL_Rect{5, static_cast<Sint16>(g + 3), 0, 0});
}

}  // namespace Menus
