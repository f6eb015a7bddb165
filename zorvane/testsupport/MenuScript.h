#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "InterfaceHelper.h"

namespace Menus {
class MenuBrowser;
}

namespace TestSupport {

// Runs a menu browser (or any modal code) under a key script: one step per idle pass of
// whichever loop is running, so keys reach the pop-ups that fields open too. A run still going
// well after its script ended is stopped through "quit-all" and fails the test.
class MenuScript {
 public:
  explicit MenuScript(InterfaceHelper& helper) : helper_(helper) {}
  MenuScript(const MenuScript&) = delete;
  MenuScript& operator=(const MenuScript&) = delete;

  MenuScript& key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE);
  // Digits and letters as typed keys.
  MenuScript& type(const std::string& text);
  MenuScript& check(std::function<void()> step);
  void run(Menus::MenuBrowser& browser);
  // Runs body (which enters an event loop) under the script.
  void run(const std::function<void()>& body);

 private:
  InterfaceHelper& helper_;
  std::vector<std::function<void()>> steps_;
};

}  // namespace TestSupport
