/*
 * Checks the event loop of EventHandler inside a running program. Each loop test first queues a
 * script of keys, checks and window events in a HarnessSession, then runs the program with a
 * handler's loop standing in for the browser. An event reaches the handler, which records it and
 * passes it to a reaction; the reaction may end the loop or start another handler's loop inside
 * it. A script has to finish by ending the outermost loop, with a quitting key or a window close,
 * or the run does not end by itself.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <signal.h>

#include "EventHandler.h"
#include "InterfaceHelper.h"
#include "Keys/KeyTable.h"
#include "Layers/ScreenLayer.h"
#include "SpawningResult.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/HarnessXvfb.h"

namespace {

// Records the keys it gets and hands each to an optional reaction.
class ScriptedHandler : public EventHandler {
 public:
  using Reaction = std::function<void(ScriptedHandler&, const SDL_KeyboardEvent&)>;
  // The reaction may be left out; on_keydown_event tests for that, as calling an empty
  // std::function throws.
  explicit ScriptedHandler(Reaction reaction = {}) : reaction_(std::move(reaction)) {}

  void on_keydown_event(const SDL_KeyboardEvent& event) override {
    // Recorded before the reaction runs, so the key is on the list even while the reaction is
    // still inside a nested loop.
    downs.push_back(event);
    if (reaction_) reaction_(*this, event);
  }
  void on_keyup_event(const SDL_KeyboardEvent& event) override { ups.push_back(event); }
  void quit() { signal_quit_event_loop().emit(); }

  std::vector<SDL_KeyboardEvent> downs;
  std::vector<SDL_KeyboardEvent> ups;

 private:
  Reaction reaction_;
};

// Quits on Escape.
void quit_on_escape(ScriptedHandler& handler, const SDL_KeyboardEvent& event) {
  if (event.keysym.sym == SDLK_ESCAPE) handler.quit();
}

// Records which answer step ran; the base steps run as well when passed on.
class AnsweringHandler : public EventHandler {
 public:
  explicit AnsweringHandler(bool pass_on) : pass_on_(pass_on) {
    // Listening to its own signal makes the end of the loop visible as a "quit" step, in order
    // with the others.
    signal_quit_event_loop().connect([this] { steps.push_back("quit"); });
  }
  void on_keydown_event(const SDL_KeyboardEvent&) override {}
  using EventHandler::take_answer;

  std::vector<std::string> steps;

 private:
  void on_accept() override {
    steps.push_back("accept");
    // The base step is what emits the quit signal. Passing on therefore gives "accept", "quit",
    // while holding back gives "accept" alone and leaves the loop running.
    if (pass_on_) EventHandler::on_accept();
  }
  void on_cancel() override {
    steps.push_back("cancel");
    if (pass_on_) EventHandler::on_cancel();
  }

  bool pass_on_;
};

TEST(EventHandlerAnswerTest, AcceptAndCancelRunTheControlsStepAndEndTheLoopByDefault) {
  // The answer counts as taken whether or not the base step runs; only NONE returns false, and it
  // triggers no step.
  const struct {
    Keys::Answer answer;
    bool pass_on;
    bool taken;
    std::vector<std::string> steps;
  } cases[] = {
      {Keys::Answer::ACCEPT, true, true, {"accept", "quit"}},
      {Keys::Answer::CANCEL, true, true, {"cancel", "quit"}},
      {Keys::Answer::ACCEPT, false, true, {"accept"}},
      {Keys::Answer::CANCEL, false, true, {"cancel"}},
      {Keys::Answer::NONE, true, false, {}},
  };
  for (const auto& c : cases) {
    // A new handler for each case, so that steps starts empty.
    AnsweringHandler handler(c.pass_on);
    EXPECT_EQ(handler.take_answer(c.answer), c.taken) << static_cast<int>(c.answer);
    EXPECT_EQ(handler.steps, c.steps) << static_cast<int>(c.answer);
  }
}

class EventLoopTest : public ::testing::Test {
 protected:
  EventLoopTest() : session_(tree_) {}

  // Runs the program with handler's loop in place of the browser.
  void run_with(ScriptedHandler& handler) {
    // Capturing by reference works because the session runs to its end within this method, while
    // the handler is still alive.
    session_.settings().run_browser = [&handler](InterfaceHelper&) { handler.process_events(); };
    // Three separate conditions: the program ended normally, it did so without the watchdog, and
    // no part of the script was left over.
    EXPECT_EQ(session_.run(), 0);
    EXPECT_FALSE(session_.get_watchdog_fired());
    EXPECT_TRUE(session_.get_script_finished());
  }

  // Must stay declared before session_, which is constructed from it; members are initialized in
  // the order of their declaration.
  HarnessTree tree_;
  HarnessSession session_;
};

// The modifiers sent with a key and those the handler should see.
struct ModCase {
  SDLMod given;
  SDLMod seen;
};

TEST_F(EventLoopTest, CapsLockAloneIsNoModifier) {
  const ModCase cases[] = {
      {KMOD_CAPS, KMOD_NONE},
      {SDLMod(KMOD_CAPS | KMOD_NUM), SDLMod(KMOD_CAPS | KMOD_NUM)},
      {SDLMod(KMOD_CAPS | KMOD_LSHIFT), SDLMod(KMOD_CAPS | KMOD_LSHIFT)},
      {KMOD_LCTRL, KMOD_LCTRL},
      {KMOD_NONE, KMOD_NONE},
  };
  for (const auto& c : cases) session_.key(SDLK_a, c.given);
  session_.key_up(SDLK_a, KMOD_CAPS);
  session_.key(SDLK_ESCAPE);
  ScriptedHandler handler(quit_on_escape);
  run_with(handler);
  // One key for each case plus the Escape that ends the loop, so five cases give six recorded
  // keys.
  ASSERT_EQ(handler.downs.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); i++)
    EXPECT_EQ(handler.downs[i].keysym.mod, cases[i].seen) << i;
  // Key-up events pass unchanged.
  ASSERT_EQ(handler.ups.size(), 1u);
  EXPECT_EQ(handler.ups[0].keysym.mod, KMOD_CAPS);
}

TEST_F(EventLoopTest, KeysQueuedBehindTheQuittingKeyStillArrive) {
  // Both keys are handed over together, so B already waits in the queue when Escape emits the quit
  // signal. The loop has to deliver it before it returns.
  session_.events({HarnessSession::key_event(SDL_KEYDOWN, SDLK_ESCAPE),
                   HarnessSession::key_event(SDL_KEYDOWN, SDLK_b)});
  ScriptedHandler handler(quit_on_escape);
  run_with(handler);
  ASSERT_EQ(handler.downs.size(), 2u);
  EXPECT_EQ(handler.downs[1].keysym.sym, SDLK_b);
}

TEST_F(EventLoopTest, LoopsNestAndEachEndsOnItsOwnSignal) {
  std::vector<std::string> log;
  ScriptedHandler inner([&](ScriptedHandler& self, const SDL_KeyboardEvent& event) {
    log.push_back(std::string("inner:") + SDL_GetKeyName(event.keysym.sym));
    quit_on_escape(self, event);
  });
  ScriptedHandler outer([&](ScriptedHandler& self, const SDL_KeyboardEvent& event) {
    log.push_back(std::string("outer:") + SDL_GetKeyName(event.keysym.sym));
    if (event.keysym.sym == SDLK_m) {
      // Blocks until the inner loop has ended, so "inner ended" is logged before the outer handler
      // can get another key.
      inner.process_events();
      log.push_back("inner ended");
    }
    quit_on_escape(self, event);
  });
  // M opens the inner loop, which takes X and the first Escape; Y and the second Escape then
  // belong to the outer loop. If one quit ended both loops, the last two keys would be missing
  // from the log.
  session_.key(SDLK_m).key(SDLK_x).key(SDLK_ESCAPE).key(SDLK_y).key(SDLK_ESCAPE);
  run_with(outer);
  std::vector<std::string> expected = {"outer:m",     "inner:x", "inner:escape",
                                       "inner ended", "outer:y", "outer:escape"};
  EXPECT_EQ(log, expected);
}

TEST_F(EventLoopTest, AWindowCloseEndsEveryLoopAndTheProgram) {
  int inner_loops_ended = 0;
  ScriptedHandler innermost;
  ScriptedHandler inner([&](ScriptedHandler&, const SDL_KeyboardEvent&) {
    innermost.process_events();
    inner_loops_ended++;
  });
  ScriptedHandler outer([&](ScriptedHandler&, const SDL_KeyboardEvent&) {
    inner.process_events();
    inner_loops_ended++;
  });
  // A makes the outer handler start the inner loop, and B makes that one start the innermost. None
  // of the handlers quits by itself, so the close alone must unwind all three loops; the counter
  // rises once after each of the two nested calls.
  session_.key(SDLK_a).key(SDLK_b).close_window();
  run_with(outer);
  EXPECT_EQ(inner_loops_ended, 2);
  EXPECT_EQ(innermost.downs.size(), 0u);
}

// The browser drains the queue after a launch; the quit in it still ends the program.
TEST_F(EventLoopTest, AQuitQueuedBeforeALoopStartsIsKeptAndEndsEveryLoop) {
  ScriptedHandler inner(quit_on_escape);
  ScriptedHandler outer([&](ScriptedHandler& self, const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_m) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      // Draining takes the quit out of the queue, so it has to be remembered as pending or it
      // would be lost.
      EventHandler::drain_events();
      EXPECT_TRUE(EventHandler::get_quit_pending());
      // Has to return without waiting for an event, because of the pending quit.
      inner.process_events();
    }
    quit_on_escape(self, event);
  });
  // There is no Escape in the script: only the remembered quit can end the outer loop.
  session_.key(SDLK_m);
  run_with(outer);
  EXPECT_TRUE(inner.downs.empty());
}

// SIGTERM while the launch result dialog is open: the dialog closes and the program ends
// through "quit-all", as on a SIGTERM in the browser.
TEST_F(EventLoopTest, ASigtermWhileALaunchDialogIsOpenClosesItAndEndsTheProgram) {
  HarnessXvfb xvfb;
  if (!xvfb.get_running()) GTEST_SKIP() << "Xvfb is not available";
  bool dialog_shown = false;
  bool guard_fired = false;
  ScriptedHandler browser([&](ScriptedHandler&, const SDL_KeyboardEvent& event) {
    if (event.keysym.sym != SDLK_RETURN) return;
    // Set up before the dialog opens, because show_result_dialog blocks; the timer fires from
    // within the dialog's own loop.
    g_timeout_add(
        300,
        [](gpointer) -> gboolean {
          raise(SIGTERM);
          return G_SOURCE_REMOVE;
        },
        nullptr);
    // Ends the dialog's loop should the quit never close the dialog.
    const guint guard = g_timeout_add(
        5000,
        [](gpointer fired) -> gboolean {
          *static_cast<bool*>(fired) = true;
          gtk_main_quit();
          return G_SOURCE_REMOVE;
        },
        &guard_fired);
    auto result = SpawningResult::create(false, "/bin/false", "", "", 256);
    dialog_shown = result->show_result_dialog(std::string("Game Failed"), "\t<i>Demo</i>");
    // A guard that fired has already removed itself by returning G_SOURCE_REMOVE, and its id must
    // not be removed twice. One that did not fire would otherwise stay active beyond the dialog.
    if (!guard_fired) g_source_remove(guard);
    // As the browser does after a launch.
    EventHandler::drain_events();
  });
  session_.key(SDLK_RETURN, KMOD_NONE, 13);
  run_with(browser);
  EXPECT_TRUE(dialog_shown);
  EXPECT_FALSE(guard_fired) << "the dialog stayed open";
}

TEST_F(EventLoopTest, KeysQueuedBeforeALoopStartsAreDrained) {
  ScriptedHandler inner(quit_on_escape);
  ScriptedHandler outer([&](ScriptedHandler& self, const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_m) {
      // Pressed while the outer handler was busy: the inner loop must not act on it.
      SDL_Event stale = HarnessSession::key_event(SDL_KEYDOWN, SDLK_z);
      // Goes straight into SDL's queue, ahead of the start of the inner loop. Were it not drained,
      // it would be the first key in inner.downs.
      SDL_PushEvent(&stale);
      inner.process_events();
    }
    quit_on_escape(self, event);
  });
  // The first Escape ends the inner loop and the second the outer one.
  session_.key(SDLK_m).key(SDLK_ESCAPE).key(SDLK_ESCAPE);
  run_with(outer);
  ASSERT_EQ(inner.downs.size(), 1u);
  EXPECT_EQ(inner.downs[0].keysym.sym, SDLK_ESCAPE);
}

TEST_F(EventLoopTest, DrainingRestoresKeyRepeat) {
  session_.check([](InterfaceHelper&) {
    SDL_Event event = HarnessSession::key_event(SDL_KEYDOWN, SDLK_a);
    SDL_PushEvent(&event);
    EventHandler::drain_events();
    // With a null argument SDL only tells whether an event is waiting and removes nothing; 0 means
    // the queue is empty.
    EXPECT_EQ(SDL_PollEvent(nullptr), 0);
    int delay = 0, interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    // These are SDL's default repeat delay and interval in milliseconds.
    EXPECT_EQ(delay, 500);
    EXPECT_EQ(interval, 30);
  });
  session_.close_window();
  ScriptedHandler handler;
  run_with(handler);
}

TEST_F(EventLoopTest, AnExposeRedrawsTheCurrentScreen) {
  int updates = 0;
  auto screen = Layers::ScreenLayer::create("exposed", 0);
  screen->signal_changed().connect([&] { updates++; });
  session_.on_ready([&](InterfaceHelper& helper) { helper.push_screen_layer(screen, false); });
  // Exactly one update: pushing the screen must not announce a change of its own, and one expose
  // must not cause two.
  session_.expose().check([&](InterfaceHelper&) { EXPECT_EQ(updates, 1); }).close_window();
  ScriptedHandler handler;
  run_with(handler);
}

TEST_F(EventLoopTest, IdleFunctionsAreReplacedByNameAndMayRemoveThemselves) {
  int first = 0, second = 0, once = 0;
  session_.on_ready([&](InterfaceHelper& helper) {
    // The next line registers the same name again before an idle pass has run, so this function
    // must never be called.
    helper.connect_idle_function("worker", [&] { first++; });
    helper.connect_idle_function("worker", [&] { second++; });
    helper.connect_idle_function("once", [&] {
      once++;
      // The function removes its own entry while it is being called, which the idle pass has to
      // cope with; it must then have run exactly once.
      helper.disconnect_idle_function("once");
    });
  });
  // The empty check comes first to give the idle functions time to run before their counters are
  // compared.
  session_.check([](InterfaceHelper&) {}).check([&](InterfaceHelper& helper) {
    EXPECT_EQ(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(helper.has_idle_function("once"));
    helper.disconnect_idle_function("worker");
  });
  session_.close_window();
  ScriptedHandler handler;
  run_with(handler);
}

TEST_F(EventLoopTest, IdlePassesWithWorkDoNotSleep) {
  session_.check([](InterfaceHelper& helper) {
    // The harness's own function is registered.
    // The quickest of five passes, so a pass that loses its processor on a busy machine does
    // not count as a sleep.
    auto quickest = std::chrono::steady_clock::duration::max();
    for (int pass = 0; pass < 5; ++pass) {
      const auto start = std::chrono::steady_clock::now();
      helper.execute_idle_loop_work();
      // Passes of 12, 0.2, 0.3, 9 and 0.2 ms leave 0.2 and succeed; if each pass slept, even the
      // quickest would be too long.
      quickest = std::min(quickest, std::chrono::steady_clock::now() - start);
    }
    EXPECT_LT(quickest, std::chrono::milliseconds(5));
  });
  session_.close_window();
  ScriptedHandler handler;
  run_with(handler);
}

TEST_F(EventLoopTest, TheDepthCountsTheRunningLoops) {
  std::vector<int> depths;
  ScriptedHandler inner([&](ScriptedHandler& self, const SDL_KeyboardEvent& event) {
    depths.push_back(EventHandler::get_loop_depth());
    quit_on_escape(self, event);
  });
  ScriptedHandler outer([&](ScriptedHandler& self, const SDL_KeyboardEvent& event) {
    depths.push_back(EventHandler::get_loop_depth());
    if (event.keysym.sym == SDLK_m) inner.process_events();
    quit_on_escape(self, event);
  });
  session_.key(SDLK_m).key(SDLK_ESCAPE).key(SDLK_ESCAPE);
  run_with(outer);
  // M is seen at depth 1, the first Escape at depth 2 in the inner loop, and the second at 1
  // again, so the count must drop when a loop returns.
  EXPECT_EQ(depths, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(EventHandler::get_loop_depth(), 0);
}

}  // namespace
