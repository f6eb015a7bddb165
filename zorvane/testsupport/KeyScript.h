#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class InterfaceHelper;

// A script for a modal control under the dummy driver: one step per idle pass of whichever loop
// is running (every loop drains the queue on entry, so keys are fed one at a time), a key step
// queueing one key and a check step running between keys. A control still running well after the
// script ends is stopped through "quit-all", failing the test.
class KeyScript {
 public:
  explicit KeyScript(InterfaceHelper& helper);
  ~KeyScript();
  KeyScript(const KeyScript&) = delete;
  KeyScript& operator=(const KeyScript&) = delete;

  KeyScript& key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE);
  // One key per character, as typed: capitals with Shift.
  KeyScript& type(const std::string& text);
  KeyScript& check(std::function<void()> step);
  // Saves the screen as a PNG for a person to look at (ScreenShot::save_step).
  KeyScript& shot(const std::string& name);

  // Runs body, which runs the control's loop, under the steps given so far; they are used up.
  void run(const std::function<void()>& body);

 private:
  InterfaceHelper& helper_;
  std::vector<std::function<void()>> steps_;
};
