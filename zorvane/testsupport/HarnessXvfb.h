#pragma once

#include <string>

// A private X server for tests of the desktop dialogs: started on a free display number, made
// the process's DISPLAY, and stopped (with DISPLAY restored) at the end.
class HarnessXvfb {
 public:
  HarnessXvfb();
  ~HarnessXvfb();
  HarnessXvfb(const HarnessXvfb&) = delete;
  HarnessXvfb& operator=(const HarnessXvfb&) = delete;

  // The server accepts connections.
  bool get_running() const { return running_; }
  const std::string& get_display() const { return display_; }

 private:
  int pid_ = -1;
  bool running_ = false;
  std::string display_;
  std::string previous_display_;
  bool had_display_ = false;
};
