#pragma once

namespace Quillory::Yaml {

// Values are libyaml's scalar styles.
enum class ScalarStyle {
  ANY = 0,
  PLAIN = 1,
  SINGLE_QUOTED = 2,
  DOUBLE_QUOTED = 3,
  LITERAL = 4,
  FOLDED = 5
};

}  // namespace Quillory::Yaml
