#pragma once

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "InterfaceHelper.h"

namespace Menus::Fields {

// The pixel width of a number field's entry: room for the longer of the range's two ends plus
// two characters, at least ten characters, and never wider than the value cell.
inline int16_t number_entry_width(const std::string& min_text, const std::string& max_text,
                                  int cell_width) {
  const int n = static_cast<int>(std::max(min_text.size(), max_text.size()));
  const int chars = n <= 7 ? 10 : n + 2;
  return static_cast<int16_t>(
      std::min<int>(InterfaceHelper::get().get_monospaced_font_width(chars), cell_width));
}

// A printf-style text; the arguments are copied as they are, so a '%' in a name stays text.
template <class... Args>
std::string format_message(const char* format, Args... args) {
  gchar* text = g_strdup_printf(format, args...);
  std::string message(text);
  g_free(text);
  return message;
}

// Something besides white space.
inline bool has_text(const std::optional<std::string>& text) {
  return text && text->find_first_not_of(" \t\n\v\f\r") != std::string::npos;
}

// The last component of a path as GLib names it; "" for none.
inline std::string path_base_name(const std::optional<std::string>& path) {
  if (!path) return std::string();
  gchar* base = g_path_get_basename(path->c_str());
  std::string text(base);
  g_free(base);
  return text;
}

}  // namespace Menus::Fields
