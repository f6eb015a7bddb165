#pragma once

#include <glib.h>

#include <string>
#include <vector>

// Captures the criticals of the code under test (and its other messages) instead of printing
// them, while it lives.
class CriticalLog {
 public:
  CriticalLog() { previous_ = g_log_set_default_handler(&CriticalLog::handle, this); }
  ~CriticalLog() { g_log_set_default_handler(previous_, nullptr); }
  CriticalLog(const CriticalLog&) = delete;
  CriticalLog& operator=(const CriticalLog&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }

 private:
  static void handle(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<CriticalLog*>(self)->messages_.emplace_back(message);
  }

  GLogFunc previous_;
  std::vector<std::string> messages_;
};
