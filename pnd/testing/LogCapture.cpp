/*
 * Stands in as GLib's default log handler from construction to destruction and keeps the messages
 * it receives in order of arrival.
 */
#include "pnd/testing/LogCapture.h"

namespace LibPnd {

LogCapture::LogCapture() { previous_ = g_log_set_default_handler(&LogCapture::handle, this); }

LogCapture::~LogCapture() { g_log_set_default_handler(previous_, previous_data_); }

std::vector<std::string> LogCapture::texts(GLogLevelFlags level) const {
  std::vector<std::string> found;
  for (const auto& message : messages_) {
    if (message.level & level) found.push_back(message.text);
  }
  return found;
}

void LogCapture::handle(const gchar*, GLogLevelFlags level, const gchar* message, gpointer self) {
  auto* capture = static_cast<LogCapture*>(self);
  // The mask drops GLib's recursion and fatal flags, so the bare level is stored.
  capture->messages_.push_back(
      {static_cast<GLogLevelFlags>(level & G_LOG_LEVEL_MASK), message ? message : ""});
}

}  // namespace LibPnd
