#pragma once

#include <gtk/gtk.h>

namespace TestSupport {

// Runs a modal desktop dialog; action works it from inside the toolkit's loop and must make it
// respond. False when the dialog was still open after ten seconds (the loop is then ended).
template <typename Dialog>
bool run_dialog_with(Dialog& dialog, void (*action)(Dialog&)) {
  struct Acting {
    Dialog* dialog;
    void (*action)(Dialog&);
    bool timed_out = false;
  } acting{&dialog, action};
  g_timeout_add(
      100,
      [](gpointer data) -> gboolean {
        auto* a = static_cast<Acting*>(data);
        a->action(*a->dialog);
        return FALSE;
      },
      &acting);
  const guint guard = g_timeout_add(
      10000,
      [](gpointer data) -> gboolean {
        static_cast<Acting*>(data)->timed_out = true;
        gtk_main_quit();
        return FALSE;
      },
      &acting);
  dialog.run();
  if (!acting.timed_out) g_source_remove(guard);
  return !acting.timed_out;
}

}  // namespace TestSupport
