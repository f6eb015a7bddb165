#pragma once

namespace Quillory::Yaml::Events {

// Values are libyaml's line breaks.
enum class BreakType { ANY = 0, CR = 1, LN = 2, CRLN = 3 };

}  // namespace Quillory::Yaml::Events
