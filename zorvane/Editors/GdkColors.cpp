/*
 * Converts colours between the data model and GDK's record. GDK's 16-bit channels are reduced to
 * bytes on the way in; on the way out the textual spec is parsed, with the byte channels as the
 * fallback.
 */
#include "Editors/GdkColors.h"

#include <gdk/gdk.h>

#include "Data/Color.h"

namespace Editors {

std::shared_ptr<Data::Color> create_color_from_gdk(const GdkColor* color) {
  g_return_val_if_fail(color != NULL, nullptr);
  auto result = std::make_shared<Data::Color>();
  set_gdk_color(*result, color);
  return result;
}

GdkColor get_gdk_color(const Data::Color& data) {
  const auto& spec = data.get_spec();
  GdkColor color{};
  if (!spec || !gdk_color_parse(spec->c_str(), &color)) {
    g_critical("Color:151: Internal error: unable to parse color spec '%s'",
               spec ? spec->c_str() : "(null)");
    // The channels still name the colour, so hand those out rather than black.
    color.pixel = 0;
    // Multiplying by 257 spreads a byte over the full 16-bit range: 0 stays 0, 128 becomes 32896
    // and 255 becomes 65535. A factor of 256 would stop at 65280.
    color.red = static_cast<guint16>(data.get_red() * 257);
    color.green = static_cast<guint16>(data.get_green() * 257);
    color.blue = static_cast<guint16>(data.get_blue() * 257);
  }
  return color;
}

void set_gdk_color(Data::Color& target, const GdkColor* color) {
  g_return_if_fail(color != NULL);
  target.set_rgb(Data::Color::gdk_channel_to_byte(color->red),
                 Data::Color::gdk_channel_to_byte(color->green),
                 Data::Color::gdk_channel_to_byte(color->blue));
}

}  // namespace Editors
