#include "libvelkin/Config/NotifyLogLevel.h"

#include <utility>

namespace Pandora::Config {

namespace {

constexpr std::pair<NotifyLogLevel, const char*> kNicks[] = {
    {NotifyLogLevel::DEBUG, "debug"},
    {NotifyLogLevel::REGULAR, "regular"},
    {NotifyLogLevel::WARNINGS, "warnings"},
    {NotifyLogLevel::ERRORS, "errors"},
};

}  // namespace

const char* get_nick(NotifyLogLevel value) {
  for (const auto& [v, nick] : kNicks) {
    if (v == value) return nick;
  }
  return nullptr;
}

std::optional<NotifyLogLevel> notify_log_level_from_nick(std::string_view nick) {
  for (const auto& [v, n] : kNicks) {
    if (nick == n) return v;
  }
  return std::nullopt;
}

}  // namespace Pandora::Config
