/*
 * Queues keys and checks as closures, then plays them back from an idle function while the body
 * blocks in its event loop. Afterwards it expects that every step ran and empties the queue, so
 * one script object can serve several runs.
 */
#include "testsupport/MenuScript.h"

#include <gtest/gtest.h>

#include <string>

#include "EventHandler.h"
#include "Menus/MenuBrowser.h"
#include "testsupport/HarnessSession.h"

namespace TestSupport {

MenuScript& MenuScript::key(SDLKey sym, uint16_t unicode, SDLMod mod) {
  steps_.push_back([sym, unicode, mod] {
    SDL_Event event = HarnessSession::key_event(SDL_KEYDOWN, sym, mod, unicode);
    SDL_PushEvent(&event);
  });
  return *this;
}

MenuScript& MenuScript::type(const std::string& text) {
  for (char c : text) {
    // 'Q' becomes key 'q' with character 'Q'.
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    key(static_cast<SDLKey>(lower), static_cast<uint16_t>(c));
  }
  return *this;
}

MenuScript& MenuScript::check(std::function<void()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

void MenuScript::run(Menus::MenuBrowser& browser) {
  run([&browser] { browser.run(); });
}

void MenuScript::run(const std::function<void()>& body) {
  std::size_t next = 0;
  int idle_after_end = 0;
  helper_.connect_idle_function("menu_script", [&] {
    // A loop that is ending still runs its idle work once, and then drops what was queued.
    if (EventHandler::get_innermost_loop_quitting()) return;
    if (next < steps_.size()) {
      // The index advances before the step runs, so a step that opens a nested loop continues with
      // the following step there.
      steps_[next++]();
    } else if (++idle_after_end == 100) {
      ADD_FAILURE() << "the screen did not end";
      helper_.signal_quit_all().emit();
    }
  });
  body();
  helper_.disconnect_idle_function("menu_script");
  EXPECT_EQ(next, steps_.size()) << "the screen ended before the script";
  steps_.clear();
}

}  // namespace TestSupport
