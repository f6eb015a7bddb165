#pragma once

#include <optional>
#include <string_view>

namespace Pandora::Apps {

// Launch options handed to the package library ("PandoraAppsExecOption").
enum class ExecOption : unsigned { NONE = 0, BLOCK = 1, NO_UNION = 2, NO_X11 = 4 };

constexpr ExecOption operator|(ExecOption a, ExecOption b) {
  return static_cast<ExecOption>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr ExecOption operator&(ExecOption a, ExecOption b) {
  return static_cast<ExecOption>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

// "none", "block", "no-union", "no-x11"; null for a combination.
const char* get_nick(ExecOption value);
std::optional<ExecOption> exec_option_from_nick(std::string_view nick);

}  // namespace Pandora::Apps
