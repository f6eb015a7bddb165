#pragma once

#include <optional>
#include <string_view>

namespace Pandora::Config {

// How much the package notifier logs ("PandoraConfigNotifyLogLevel").
enum class NotifyLogLevel { DEBUG = 0, REGULAR = 1, WARNINGS = 2, ERRORS = 3 };

// "debug", "regular", "warnings", "errors".
const char* get_nick(NotifyLogLevel value);
std::optional<NotifyLogLevel> notify_log_level_from_nick(std::string_view nick);

}  // namespace Pandora::Config
