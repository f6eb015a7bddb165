#pragma once

namespace Quillory::Yaml {

// Values are libyaml's mapping styles.
enum class MappingStyle { ANY = 0, BLOCK = 1, FLOW = 2 };

}  // namespace Quillory::Yaml
