#include "libquillory/Yaml/PlainScalar.h"

namespace Quillory::Yaml {

namespace {

// The emitter reads one past the value as its closing NUL: the end counts as a blank.
bool blank_at(std::string_view value, std::size_t i) {
  return i >= value.size() || value[i] == ' ';
}

}  // namespace

bool PlainScalar::is_block_value(std::string_view value) {
  if (value.empty()) return true;
  for (const char c : value)
    if (c < 0x20 || c > 0x7e) return false;
  if (value.front() == ' ' || value.back() == ' ') return false;
  if (value.size() >= 3 && (value.substr(0, 3) == "---" || value.substr(0, 3) == "..."))
    return false;
  switch (value.front()) {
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
      if (blank_at(value, 1)) return false;
      break;
    default:
      break;
  }
  for (std::size_t i = 1; i < value.size(); ++i) {
    if (value[i] == ':' && blank_at(value, i + 1)) return false;
    if (value[i] == '#' && value[i - 1] == ' ') return false;
  }
  return true;
}

std::size_t PlainScalar::append_block_value(std::string& text, std::string_view value,
                                            std::size_t column, std::size_t indent) {
  if (value.empty()) return column;
  text += ' ';
  ++column;
  // The emitter breaks at a single space once the line is past its width, dropping the space.
  std::size_t start = 0;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    if (value[i] != ' ' || value[i - 1] == ' ' || value[i + 1] == ' ') continue;
    if (column + (i - start) <= LINE_WIDTH) continue;
    text.append(value, start, i - start);
    text += '\n';
    text.append(indent, ' ');
    column = indent;
    start = i + 1;
  }
  text.append(value, start, value.size() - start);
  return column + (value.size() - start);
}

}  // namespace Quillory::Yaml
