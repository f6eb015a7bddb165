#pragma once

namespace Quillory::Yaml {

// Values are libyaml's sequence styles.
enum class SequenceStyle { ANY = 0, BLOCK = 1, FLOW = 2 };

}  // namespace Quillory::Yaml
