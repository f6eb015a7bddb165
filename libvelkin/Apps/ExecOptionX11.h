#pragma once

#include <optional>
#include <string_view>

namespace Pandora::Apps {

// What an application needs of X ("PandoraAppsExecOptionX11").
enum class ExecOptionX11 { IGNORE = 0, REQUIRED = 1, STOP = 2 };

// "ignore", "required", "stop".
const char* get_nick(ExecOptionX11 value);
std::optional<ExecOptionX11> exec_option_x11_from_nick(std::string_view nick);

}  // namespace Pandora::Apps
