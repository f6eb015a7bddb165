#pragma once

#include <glib.h>

#include <string>
#include <vector>

namespace LibPnd {

// Collects every GLib log message of the default domain while it lives, instead of printing it.
class LogCapture {
 public:
  struct Message {
    GLogLevelFlags level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Message>& messages() const { return messages_; }
  // The texts of the messages at level (G_LOG_LEVEL_WARNING and so on).
  std::vector<std::string> texts(GLogLevelFlags level) const;
  void clear() { messages_.clear(); }

 private:
  static void handle(const gchar* domain, GLogLevelFlags level, const gchar* message,
                     gpointer self);

  std::vector<Message> messages_;
  GLogFunc previous_;
  gpointer previous_data_ = nullptr;
};

}  // namespace LibPnd
