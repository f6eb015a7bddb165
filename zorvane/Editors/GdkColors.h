#pragma once

#include <memory>

typedef struct _GdkColor GdkColor;

namespace Data {
class Color;
}

namespace Editors {

// Between a colour of the data model and GDK's colour record, for GTK+ code that shows or picks
// one; the data model itself knows no GDK.

// Through set_gdk_color; nullptr, with a critical message, for a null record.
std::shared_ptr<Data::Color> create_color_from_gdk(const GdkColor* color);
// The spec of data as GDK parses it. When the spec does not parse (a colour that never received
// a value has none) a critical message is logged and the channels are given.
GdkColor get_gdk_color(const Data::Color& data);
// The three channels of target from GDK's 16-bit ones, HSV derived and the spec formatted.
void set_gdk_color(Data::Color& target, const GdkColor* color);

}  // namespace Editors
