#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Quillory::Yaml {

// libyaml's emitter, with the default settings StreamWriter and DocumentWriter use, writes a
// plain-implicit scalar plain when it can, and then only breaks it at spaces past the line width.
// Writers that know the shape of their document write such values themselves, byte for byte as
// the emitter would, and leave every other value to the emitter.
class PlainScalar {
 public:
  // The emitter's line width.
  static constexpr std::size_t LINE_WIDTH = 80;

  PlainScalar() = delete;

  // Whether the emitter writes value plain as a value of a block mapping or an entry of a block
  // sequence (never as a key): printable ASCII only, since the emitter escapes all other
  // characters, and nothing a reader would take for an indicator, a comment or a key.
  static bool is_block_value(std::string_view value);

  // Appends value, a block value by is_block_value, as the emitter writes it right after its
  // indicator ("key:" or "-") that ends the line at column: a separating space unless value is
  // empty, and a line break with indent spaces in place of each single space the emitter breaks
  // at. Returns the column the value ends at.
  static std::size_t append_block_value(std::string& text, std::string_view value,
                                        std::size_t column, std::size_t indent);
};

}  // namespace Quillory::Yaml
