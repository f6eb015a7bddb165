/*
 * Converts doubles to and from text with GLib's locale-independent functions; 0.1 becomes
 * 0.10000000000000001, which reads back as the same double.
 */
#include "libquillory/Yaml/DoubleFormat.h"

#include <glib.h>

namespace Quillory::Yaml {

std::string format_double(double value) {
  char buffer[G_ASCII_DTOSTR_BUF_SIZE];
  return g_ascii_dtostr(buffer, sizeof buffer, value);
}

double parse_double(std::string_view text) {
  // g_ascii_strtod needs a terminated string.
  std::string copy(text);
  // Without an end pointer, trailing text is ignored: "1.5x" gives 1.5.
  return g_ascii_strtod(copy.c_str(), nullptr);
}

}  // namespace Quillory::Yaml
