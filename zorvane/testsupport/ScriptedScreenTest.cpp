/*
 * Collects steps through chained calls, then run_script plays them from an idle function while the
 * screen's loop blocks. When the screen returns, the function is disconnected, leftover steps fail
 * the test, and the list is cleared for another run.
 */
#include "testsupport/ScriptedScreenTest.h"

#include <utility>

#include "testsupport/HarnessSession.h"
#include "testsupport/ScreenShot.h"

namespace TestSupport {

namespace {

const char* const SCRIPT = "script";

}  // namespace

// The destructor body runs before screen_ is destroyed, so the helper still exists here.
ScriptedScreenTest::~ScriptedScreenTest() { helper().disconnect_idle_function(SCRIPT); }

ScriptedScreenTest& ScriptedScreenTest::key(SDLKey sym, uint16_t unicode, SDLMod mod) {
  steps_.push_back([sym, unicode, mod] {
    SDL_Event event = HarnessSession::key_event(SDL_KEYDOWN, sym, mod, unicode);
    SDL_PushEvent(&event);
  });
  return *this;
}

ScriptedScreenTest& ScriptedScreenTest::type(char c, SDLMod mod) {
  return key(static_cast<SDLKey>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c),
             static_cast<uint16_t>(c), mod);
}

ScriptedScreenTest& ScriptedScreenTest::check(std::function<void()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedScreenTest& ScriptedScreenTest::shot(const std::string& name) {
  return check([name] { ScreenShot::save_step(name); });
}

void ScriptedScreenTest::run_script(const std::function<void()>& run_screen) {
  std::size_t next = 0;
  int idle_after_end = 0;
  helper().connect_idle_function(SCRIPT, [&] {
    if (next < steps_.size()) {
      // Advancing the index first lets a step enter a nested loop without being run again there.
      steps_[next++]();
    } else if (++idle_after_end == 100) {
      ADD_FAILURE() << "the screen did not end";
      helper().signal_quit_all().emit();
    }
  });
  run_screen();
  helper().disconnect_idle_function(SCRIPT);
  EXPECT_EQ(next, steps_.size()) << "the screen ended before the script";
  steps_.clear();
}

}  // namespace TestSupport
