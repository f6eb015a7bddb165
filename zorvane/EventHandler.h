#pragma once

#include <SDL.h>
#include <sigc++/signal.h>

namespace Keys {
enum class Answer;
}

// Everything that waits for keys. process_events() is the program's one event loop: a handler
// runs it to become modal, so loops nest one per open modal layer.
class EventHandler {
 public:
  virtual ~EventHandler() = default;

  virtual void on_keydown_event(const SDL_KeyboardEvent& event) = 0;
  virtual void on_keyup_event(const SDL_KeyboardEvent& event);

  // A handler emits it on itself to end the loop it runs.
  sigc::signal<void()>& signal_quit_event_loop() { return signal_quit_event_loop_; }

  // Runs until "quit-event-loop" of this handler or "quit-all" of the interface helper.
  void process_events();
  // Discards every pending event, with key repeat off meanwhile so a held key cannot keep the
  // queue filled. A quit (the window closed, SIGTERM or SIGINT) is kept for the loops.
  static void drain_events();
  // SDL has queued a quit that no loop has read yet.
  static bool get_quit_pending();

  // Loops running now, the outermost first.
  static int get_loop_depth();
  // The innermost loop has been asked to end and returns after its current pass; what is queued
  // after that pass is drained.
  static bool get_innermost_loop_quitting();

 protected:
  EventHandler() = default;

  // Accept and cancel are told apart from a control's other keys here only: the key table says
  // which actions they are (Keys::answer_of), the control what each does. True when answer was
  // one of them, once the control's step for it has run.
  bool take_answer(Keys::Answer answer);
  // Both end the control's loop unless the control does something else.
  virtual void on_accept();
  virtual void on_cancel();

 private:
  sigc::signal<void()> signal_quit_event_loop_;
};
