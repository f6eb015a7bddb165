#include "testsupport/KeyScript.h"

#include <gtest/gtest.h>

#include "EventHandler.h"
#include "InterfaceHelper.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/ScreenShot.h"

namespace {

constexpr const char* kIdleName = "key_script";
constexpr int kPassesAfterTheEnd = 200;

}  // namespace

KeyScript::KeyScript(InterfaceHelper& helper) : helper_(helper) {}

KeyScript::~KeyScript() { helper_.disconnect_idle_function(kIdleName); }

KeyScript& KeyScript::key(SDLKey sym, uint16_t unicode, SDLMod mod) {
  steps_.push_back([sym, unicode, mod] {
    SDL_Event event = HarnessSession::key_event(SDL_KEYDOWN, sym, mod, unicode);
    SDL_PushEvent(&event);
  });
  return *this;
}

KeyScript& KeyScript::type(const std::string& text) {
  for (const char c : text) {
    const bool capital = c >= 'A' && c <= 'Z';
    key(static_cast<SDLKey>(capital ? c - 'A' + 'a' : c), static_cast<uint16_t>(c),
        capital ? KMOD_LSHIFT : KMOD_NONE);
  }
  return *this;
}

KeyScript& KeyScript::check(std::function<void()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

KeyScript& KeyScript::shot(const std::string& name) {
  return check([name] { ScreenShot::save_step(name); });
}

void KeyScript::run(const std::function<void()>& body) {
  std::size_t next = 0;
  int passes_after_end = 0;
  helper_.connect_idle_function(kIdleName, [&] {
    // A step taken now would be drained as the loop ends; the next loop's pass takes it.
    if (EventHandler::get_innermost_loop_quitting()) return;
    if (next < steps_.size()) {
      // Taken out first: a step may open a control whose loop runs the steps after it.
      const std::size_t step = next++;
      steps_[step]();
    } else if (++passes_after_end % kPassesAfterTheEnd == 0) {
      // Again and again: ending one loop may lead the control into another.
      if (passes_after_end == kPassesAfterTheEnd) {
        ADD_FAILURE() << "the control did not end after its script";
      }
      helper_.signal_quit_all().emit();
    }
  });
  body();
  helper_.disconnect_idle_function(kIdleName);
  EXPECT_EQ(next, steps_.size()) << "the control ended before its script";
  steps_.clear();
}
