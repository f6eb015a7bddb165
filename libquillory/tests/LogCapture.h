/*
 * Installs a GLib log handler on construction, gathers message texts in order, and removes the
 * handler on destruction.
 */
#pragma once

#include <glib.h>

#include <string>
#include <vector>

// Collects the library's warnings and critical messages while it lives, instead of printing
// them.
class LogCapture {
 public:
  LogCapture() {
    // GLib receives this object's address, so the object must stay in place while the handler is
    // installed.
    id_ = g_log_set_handler(nullptr,
                            static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                            &LogCapture::handle, this);
  }
  ~LogCapture() { g_log_remove_handler(nullptr, id_); }
  // A copy would remove the same handler a second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }
  void clear() { messages_.clear(); }

 private:
  // Static because GLib calls a plain function; the object arrives as the last argument.
  static void handle(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<LogCapture*>(self)->messages_.emplace_back(message);
  }

  guint id_;
  std::vector<std::string> messages_;
};
