/*
 * Queues a script of steps and plays it while the real start-up runs. The queueing methods only
 * append to the list; run() connects an idle function, and each idle pass takes at most one step.
 * The end of the script does not end the program: a step has to do that, or the watchdog does once
 * the limit is over.
 */
#include "testsupport/HarnessSession.h"

#include <glib.h>

#include <cstdlib>

#include "EventHandler.h"
#include "testsupport/ScreenShot.h"

HarnessSession::HarnessSession(const HarnessTree& tree) : settings_(Startup::default_settings()) {
  use_dummy_video();
  settings_.install_dir = tree.install_dir();
  settings_.system_font = HarnessTree::system_font();
}

void HarnessSession::use_dummy_video() { g_setenv("SDL_VIDEODRIVER", "dummy", TRUE); }

SDL_Event HarnessSession::key_event(Uint8 type, SDLKey sym, SDLMod mod, uint16_t unicode) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  // The state follows from the type: SDL_KEYDOWN gives pressed, anything else released.
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  event.key.keysym.unicode = unicode;
  return event;
}

HarnessSession& HarnessSession::key(SDLKey sym, SDLMod mod, uint16_t unicode) {
  return events({key_event(SDL_KEYDOWN, sym, mod, unicode)});
}

HarnessSession& HarnessSession::key_up(SDLKey sym, SDLMod mod) {
  return events({key_event(SDL_KEYUP, sym, mod)});
}

HarnessSession& HarnessSession::events(std::vector<SDL_Event> events) {
  steps_.push_back([events](InterfaceHelper&) {
    // SDL copies each event into its queue, so pushing the address of the loop's own copy is fine.
    for (auto event : events) SDL_PushEvent(&event);
  });
  return *this;
}

HarnessSession& HarnessSession::check(Check check) {
  steps_.push_back(std::move(check));
  return *this;
}

HarnessSession& HarnessSession::close_window() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return events({event});
}

HarnessSession& HarnessSession::screenshot(const std::string& name) {
  return check([name](InterfaceHelper&) { ScreenShot::save_step(name); });
}

HarnessSession& HarnessSession::expose() {
  SDL_Event event{};
  event.type = SDL_VIDEOEXPOSE;
  return events({event});
}

HarnessSession& HarnessSession::on_ready(Check check) {
  ready_checks_.push_back(std::move(check));
  return *this;
}

HarnessSession& HarnessSession::set_watchdog(std::chrono::milliseconds limit) {
  limit_ = limit;
  return *this;
}

void HarnessSession::pass(InterfaceHelper& helper) {
  passes_++;
  // Time counts from the start of run(), start-up included, and is compared only in an idle pass,
  // so a step that blocks is not interrupted. With the default of 10000 ms, the first pass after
  // ten seconds logs once and sets the flag.
  if (!watchdog_fired_ && std::chrono::steady_clock::now() - started_ > limit_) {
    watchdog_fired_ = true;
    g_message("HarnessSession: the watchdog ends a script stuck at step %zu of %zu.", next_step_,
              steps_.size());
    helper.signal_quit_all().emit();
    return;
  }
  if (watchdog_fired_) {
    // Loops opened after the watchdog fired end at once as well.
    helper.signal_quit_all().emit();
    return;
  }
  // A step taken now would be drained as the loop ends; the next loop's pass takes it.
  if (EventHandler::get_innermost_loop_quitting()) return;
  // The index moves on before the step is called. If step 2 opens a nested loop, that loop's
  // passes go on with step 3 instead of running step 2 again.
  if (next_step_ < steps_.size()) steps_[next_step_++](helper);
}

int HarnessSession::run() {
  started_ = std::chrono::steady_clock::now();
  // Works on a copy, so the hook below wraps the caller's own hook without replacing it in
  // settings_.
  Startup::Settings settings = settings_;
  auto user_ready = settings.on_interface_ready;
  settings.on_interface_ready = [this, user_ready](InterfaceHelper& helper) {
    if (user_ready) user_ready(helper);
    // Ready checks run after the caller's hook and before the script is connected, so no step can
    // come ahead of them.
    for (auto& check : ready_checks_) check(helper);
    helper.connect_idle_function("harness-script", [this, &helper] { pass(helper); });
  };
  return Startup::run(settings);
}
