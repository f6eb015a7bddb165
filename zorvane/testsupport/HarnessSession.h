#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Startup.h"
#include "testsupport/HarnessTree.h"

// Runs the real start-up under SDL's dummy video driver with a script: one step per pass of
// whichever event loop is running (keys are fed from an idle function, since every loop drains
// the queue on entry), checks between keys, and a watchdog that ends a stuck script through
// "quit-all" and so through the normal shut-down.
class HarnessSession {
 public:
  using Check = std::function<void(InterfaceHelper&)>;

  explicit HarnessSession(const HarnessTree& tree);
  HarnessSession(const HarnessSession&) = delete;
  HarnessSession& operator=(const HarnessSession&) = delete;

  // Makes SDL use the dummy video driver in this process.
  static void use_dummy_video();

  // Adjust before run(): the data seam, the browser to run (null: the empty screen).
  Startup::Settings& settings() { return settings_; }

  HarnessSession& key(SDLKey sym, SDLMod mod = KMOD_NONE, uint16_t unicode = 0);
  HarnessSession& key_up(SDLKey sym, SDLMod mod = KMOD_NONE);
  // Several events in one step: they reach the loop together.
  HarnessSession& events(std::vector<SDL_Event> events);
  HarnessSession& check(Check check);
  HarnessSession& close_window();
  // Saves the screen as a PNG for a person to look at (see ScreenShot::save_step).
  HarnessSession& screenshot(const std::string& name);
  HarnessSession& expose();
  // Runs first, as soon as the helper exists (before the browser draws).
  HarnessSession& on_ready(Check check);
  HarnessSession& set_watchdog(std::chrono::milliseconds limit);

  // The program's exit status.
  int run();

  bool get_watchdog_fired() const { return watchdog_fired_; }
  // Every step ran.
  bool get_script_finished() const { return next_step_ >= steps_.size(); }
  // Idle passes seen, over every loop.
  int get_passes() const { return passes_; }

  static SDL_Event key_event(Uint8 type, SDLKey sym, SDLMod mod = KMOD_NONE, uint16_t unicode = 0);

 private:
  void pass(InterfaceHelper& helper);

  Startup::Settings settings_;
  std::vector<Check> ready_checks_;
  std::vector<Check> steps_;
  size_t next_step_ = 0;
  int passes_ = 0;
  std::chrono::milliseconds limit_{10000};
  std::chrono::steady_clock::time_point started_;
  bool watchdog_fired_ = false;
};
