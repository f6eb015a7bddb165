#pragma once

#include <string>
#include <string_view>

namespace Quillory::Yaml {

// Doubles as the files hold them: 17 significant digits and a point, whatever the process locale.
std::string format_double(double value);

// Reads what format_double writes, independently of the locale; text that is no number gives 0.
double parse_double(std::string_view text);

}  // namespace Quillory::Yaml
