#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "testsupport/HarnessScreen.h"

namespace TestSupport {

// A fixture for modal screens run under a script: steps run one per idle pass of whichever loop
// is running (a nested screen's too), a key step queues one key, and a screen still running well
// after the last step is stopped through "quit-all".
class ScriptedScreenTest : public ::testing::Test {
 public:
  ~ScriptedScreenTest() override;

  InterfaceHelper& helper() const { return screen_.helper(); }

  ScriptedScreenTest& key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE);
  // The key of a letter or digit with its character; an upper-case letter keeps its lower-case
  // key, as the keyboard sends it.
  ScriptedScreenTest& type(char c, SDLMod mod = KMOD_NONE);
  ScriptedScreenTest& check(std::function<void()> step);
  // Saves the screen for a person to look at (see ScreenShot::save_step).
  ScriptedScreenTest& shot(const std::string& name);

  // Runs the screen's loop under the script, then forgets the script.
  template <class Screen>
  void run(Screen& screen) {
    run_script([&screen] { screen.run(); });
  }

 private:
  void run_script(const std::function<void()>& run_screen);

  HarnessScreen screen_;
  std::vector<std::function<void()>> steps_;
};

}  // namespace TestSupport
