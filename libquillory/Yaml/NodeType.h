#pragma once

namespace Quillory::Yaml {

// Values are libyaml's node types.
enum class NodeType { NONE = 0, SCALAR = 1, SEQUENCE = 2, MAPPING = 3 };

}  // namespace Quillory::Yaml
