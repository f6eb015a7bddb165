#pragma once

#include <glib.h>

#include <functional>

// While a desktop dialog runs the toolkit's loop, no SDL loop reads SDL's queue, where SDL puts
// the quit of a SIGTERM or SIGINT. The watch looks for one ten times a second and then closes
// the dialog through close; the quit stays queued for the event loop that goes on after it.
class DialogQuitWatch {
 public:
  explicit DialogQuitWatch(std::function<void()> close);
  ~DialogQuitWatch();
  DialogQuitWatch(const DialogQuitWatch&) = delete;
  DialogQuitWatch& operator=(const DialogQuitWatch&) = delete;

 private:
  static gboolean on_tick(gpointer self);

  std::function<void()> close_;
  guint source_ = 0;
};
