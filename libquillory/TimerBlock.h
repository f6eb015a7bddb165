#pragma once

#include <glib.h>

#include <memory>
#include <optional>
#include <string>

namespace Quillory {

// Times a scope: started when made, prints its message with the elapsed time when destroyed.
class TimerBlock {
 public:
  explicit TimerBlock(std::optional<std::string> message = std::nullopt);
  // Prints "<message>: <seconds> seconds" unless the block was made without a message.
  ~TimerBlock();
  TimerBlock(const TimerBlock&) = delete;
  TimerBlock& operator=(const TimerBlock&) = delete;

  // Prints "<message>: <seconds> seconds" (six decimals) through g_print; the timer runs on.
  void elapsed_print(const std::string& message) const;

 private:
  struct TimerDeleter {
    void operator()(GTimer* timer) const { g_timer_destroy(timer); }
  };
  std::unique_ptr<GTimer, TimerDeleter> timer_;
  std::optional<std::string> message_;
};

}  // namespace Quillory
