#include "libquillory/Yaml/PlainScalar.h"

namespace Quillory::Yaml {

namespace {

// Printable ASCII: the emitter escapes every other character, and all of UTF-8, by default.
bool is_printable(char c) { return static_cast<unsigned char>(c) - 0x20u <= 0x7eu - 0x20u; }

}  // namespace

bool PlainScalar::is_block_value(std::string_view value) {
  const std::size_t size = value.size();
  if (size == 0) return true;
  const char first = value.front();
  if (!is_printable(first) || first == ' ' || value.back() == ' ') return false;
  if (size >= 3 && (value.substr(0, 3) == "---" || value.substr(0, 3) == "...")) return false;
  // The emitter reads one past the value as its closing NUL: the end counts as a blank.
  switch (first) {
    case '#':
    case ',':
    case '[':
    case ']':
    case '{':
    case '}':
    case '&':
    case '*':
    case '!':
    case '|':
    case '>':
    case '\'':
    case '"':
    case '%':
    case '@':
    case '`':
      return false;
    case '?':
    case ':':
    case '-':
      if (size == 1 || value[1] == ' ') return false;
      break;
    default:
      break;
  }
  for (std::size_t i = 1; i < size; ++i) {
    const char c = value[i];
    if (!is_printable(c)) return false;
    if (c == ':' && (i + 1 == size || value[i + 1] == ' ')) return false;
    if (c == '#' && value[i - 1] == ' ') return false;
  }
  return true;
}

std::size_t PlainScalar::append_block_value(std::string& text, std::string_view value,
                                            std::size_t column, std::size_t indent) {
  const std::size_t size = value.size();
  if (size == 0) return column;
  text += ' ';
  ++column;
  // The emitter breaks at a single space once the line is past its width, dropping the space;
  // no value has a space first or last.
  if (size < 3 || column + size - 2 <= LINE_WIDTH) {
    text.append(value);
    return column + size;
  }
  std::size_t start = 0;
  for (std::size_t i = 1; i + 1 < size; ++i) {
    if (value[i] != ' ' || value[i - 1] == ' ' || value[i + 1] == ' ') continue;
    if (column + (i - start) <= LINE_WIDTH) continue;
    text.append(value, start, i - start);
    text += '\n';
    text.append(indent, ' ');
    column = indent;
    start = i + 1;
  }
  text.append(value, start, size - start);
  return column + (size - start);
}

}  // namespace Quillory::Yaml
