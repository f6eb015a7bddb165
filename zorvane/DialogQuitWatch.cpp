/*
 * Turns a quit seen by a repeating GLib timeout into one call of close.
 */
#include "DialogQuitWatch.h"

#include "EventHandler.h"

DialogQuitWatch::DialogQuitWatch(std::function<void()> close)
    : close_(std::move(close)), source_(g_timeout_add(100, &DialogQuitWatch::on_tick, this)) {}

DialogQuitWatch::~DialogQuitWatch() {
  if (source_) g_source_remove(source_);
}

gboolean DialogQuitWatch::on_tick(gpointer self) {
  auto* watch = static_cast<DialogQuitWatch*>(self);
  if (!EventHandler::get_quit_pending()) return G_SOURCE_CONTINUE;
  // Cleared because returning G_SOURCE_REMOVE destroys the source, which the destructor would
  // otherwise remove again.
  watch->source_ = 0;
  watch->close_();
  return G_SOURCE_REMOVE;
}
