#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuSelector.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/ScreenShot.h"

// A dummy-driver screen and a script for the modal loops a test starts: one step per idle pass
// of whichever loop runs, a key step queueing one key. The loop that a key ends still runs the
// idle work of that pass, so a check of what follows goes one step later (settle()).
class ScriptedScreenTest : public testing::Test {
 public:
  ScriptedScreenTest() { helper().push_screen_layer(base_, false); }
  ~ScriptedScreenTest() override { helper().disconnect_idle_function("script"); }

  InterfaceHelper& helper() const { return screen_.helper(); }

  ScriptedScreenTest& key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE) {
    steps_.push_back([sym, unicode, mod] {
      SDL_Event event = HarnessSession::key_event(SDL_KEYDOWN, sym, mod, unicode);
      SDL_PushEvent(&event);
    });
    return *this;
  }
  ScriptedScreenTest& enter() { return key(SDLK_RETURN, 13); }
  ScriptedScreenTest& escape() { return key(SDLK_ESCAPE, 27); }
  // A character typed: letters with their key, capitals with Shift.
  ScriptedScreenTest& type(char c) {
    const bool upper = c >= 'A' && c <= 'Z';
    return key(static_cast<SDLKey>(upper ? c - 'A' + 'a' : c), static_cast<uint16_t>(c),
               upper ? KMOD_LSHIFT : KMOD_NONE);
  }
  ScriptedScreenTest& type_text(const std::string& text) {
    for (char c : text) type(c);
    return *this;
  }
  ScriptedScreenTest& check(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // One empty pass, for the loop a key ended to return.
  ScriptedScreenTest& settle() {
    return check([] {});
  }
  ScriptedScreenTest& shot(const std::string& name) {
    return check([name] { ScreenShot::save_step(name); });
  }

  // Runs body (which runs a modal loop) under the script; a loop still running well after the
  // script ends is stopped through "quit-all".
  void run(const std::function<void()>& body) {
    std::size_t next = 0;
    int idle_after_end = 0;
    helper().connect_idle_function("script", [&] {
      if (next < steps_.size()) {
        steps_[next++]();
      } else if (++idle_after_end == 100) {
        ADD_FAILURE() << "the loop did not end";
        helper().signal_quit_all().emit();
      }
    });
    body();
    helper().disconnect_idle_function("script");
    EXPECT_EQ(next, steps_.size()) << "the loop ended before the script";
    steps_.clear();
  }
  void run_browser(const std::shared_ptr<Menus::MenuBrowser>& browser) {
    run([&] { browser->run(); });
  }

  // The pop-up a field opened: the layer on top of the current screen.
  std::shared_ptr<Layers::LayerBase> popup() const { return helper().peek_layer(); }

  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  std::vector<std::function<void()>> steps_;
};
