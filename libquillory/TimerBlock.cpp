/*
 * Starts a GLib timer on construction; the destructor prints whenever a message was given, even an
 * empty one, and otherwise stays silent.
 */
#include "libquillory/TimerBlock.h"

namespace Quillory {

TimerBlock::TimerBlock(std::optional<std::string> message)
    : timer_(g_timer_new()), message_(std::move(message)) {}

TimerBlock::~TimerBlock() {
  if (message_) elapsed_print(*message_);
}

void TimerBlock::elapsed_print(const std::string& message) const {
  g_print("%s: %f seconds\n", message.c_str(), g_timer_elapsed(timer_.get(), nullptr));
}

}  // namespace Quillory
