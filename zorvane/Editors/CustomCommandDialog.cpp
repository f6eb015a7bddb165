/*
 * Builds and runs a GTK dialog for editing a script, with extra buttons and a terminal page as the
 * model asks for them. Control goes both ways: widget signals call the model, and the model
 * answers through the View callbacks that the constructor hands to it. Handlers are blocked while
 * a callback sets the text or the toggle, so the model does not hear its own changes as user
 * input. A response is passed to the model first, then the widgets go, then the shell is reaped
 * and the loop left.
 */
#include "Editors/CustomCommandDialog.h"

#include <glib.h>
#include <sys/wait.h>
#include <vte/vte.h>

#include "Editors/CustomCommandModel.h"
#include "Editors/CustomCommandScript.h"

namespace Editors {

namespace {

constexpr const char* kShell = "/bin/bash";
constexpr const char* kScriptMimeType = "application/x-shellscript";

// Strings allocated by GLib have to be released with g_free, not delete.
struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

GtkWidget* new_scrolled_window() {
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_ETCHED_IN);
  return scrolled;
}

GtkWidget* add_secondary_button(GtkWidget* dialog, GtkWidget* button) {
  GtkWidget* actions = gtk_dialog_get_action_area(GTK_DIALOG(dialog));
  gtk_box_pack_start(GTK_BOX(actions), button, FALSE, FALSE, 0);
  // A secondary child sits at the opposite end of the button box, apart from Cancel and OK.
  gtk_button_box_set_child_secondary(GTK_BUTTON_BOX(actions), button, TRUE);
  return button;
}

// Reaps the shell of a terminal that has gone; the terminal hangs it up as it goes.
void reap_shell(GPid pid) {
  // Fifty tries 10 ms apart give the shell about half a second to exit, during which the caller is
  // held up.
  for (int attempt = 0; attempt < 50; attempt++) {
    const pid_t done = waitpid(pid, nullptr, WNOHANG);
    // A negative result means there is no such child left to wait for, so trying again would be
    // pointless.
    if (done == pid || done < 0) return;
    g_usleep(10 * 1000);
  }
  // A shell that outlasts the wait is left to GLib, which reaps it from a main loop once it exits,
  // so no zombie stays behind while a loop runs.
  g_child_watch_add(
      pid, [](GPid child, gint, gpointer) { g_spawn_close_pid(child); }, nullptr);
}

}  // namespace

CustomCommandDialog::CustomCommandDialog(const std::string& title, CustomCommandModel& model,
                                         int screen_width, int screen_height)
    : model_(model),
      screen_width_(screen_width),
      screen_height_(screen_height),
      dialog_(gtk_dialog_new()) {
  GtkWidget* dialog = dialog_.get();
  // GTK expects UTF-8, so invalid bytes in the title are replaced first.
  GText valid_title(g_utf8_make_valid(title.c_str(), static_cast<gssize>(title.size())));
  gtk_window_set_title(GTK_WINDOW(dialog), valid_title.get());
  cancel_button_ = gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
  ok_button_ = gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_OK, GTK_RESPONSE_OK);
  gtk_window_set_default_size(GTK_WINDOW(dialog), screen_width, screen_height);

  GtkTextTagTable* tags = gtk_text_tag_table_new();
  buffer_ = gtk_text_buffer_new(tags);
  // The buffer has taken its own reference to the table, so the local one is dropped.
  g_object_unref(tags);
  // Later tags win, so a variable shows as one inside its string.
  gtk_text_buffer_create_tag(buffer_, "comment", "foreground", "#3465a4", "style",
                             PANGO_STYLE_ITALIC, nullptr);
  gtk_text_buffer_create_tag(buffer_, "string", "foreground", "#c17d11", nullptr);
  gtk_text_buffer_create_tag(buffer_, "keyword", "foreground", "#a40000", "weight",
                             PANGO_WEIGHT_BOLD, nullptr);
  gtk_text_buffer_create_tag(buffer_, "variable", "foreground", "#4e9a06", nullptr);
  GtkWidget* view = gtk_text_view_new_with_buffer(buffer_);
  g_object_unref(buffer_);  // the view holds it
  PangoFontDescription* font = pango_font_description_from_string("Monospace");
  gtk_widget_modify_font(view, font);
  pango_font_description_free(font);
  GtkWidget* scrolled = new_scrolled_window();
  gtk_container_add(GTK_CONTAINER(scrolled), view);

  GtkWidget* frame = gtk_frame_new(nullptr);
  frame_label_ = gtk_label_new(nullptr);
  gtk_frame_set_label_widget(GTK_FRAME(frame), frame_label_);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_NONE);
  gtk_container_add(GTK_CONTAINER(frame), scrolled);

  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  // The notebook exists only with stock; otherwise the frame goes straight into the dialog and
  // later code has to check notebook_.
  if (model_.has_stock()) {
    notebook_ = gtk_notebook_new();
    gtk_notebook_set_show_border(GTK_NOTEBOOK(notebook_), FALSE);
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook_), frame, gtk_label_new("Content"));
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook_), 0);
    gtk_box_pack_start(GTK_BOX(content), notebook_, TRUE, TRUE, 0);
  } else {
    gtk_box_pack_start(GTK_BOX(content), frame, TRUE, TRUE, 0);
  }

  revert_button_ = add_secondary_button(dialog, gtk_button_new_with_mnemonic("_Revert"));
  g_signal_connect(revert_button_, "clicked", G_CALLBACK(&CustomCommandDialog::on_revert), this);
  if (model_.has_open()) {
    open_button_ = add_secondary_button(dialog, gtk_button_new_with_mnemonic("_Open"));
    g_signal_connect(open_button_, "clicked", G_CALLBACK(&CustomCommandDialog::on_open), this);
  }
  if (model_.has_stock()) {
    stock_button_ = add_secondary_button(dialog, gtk_toggle_button_new_with_mnemonic("_Stock"));
    // The handler id is kept so that set_stock_active can block exactly this handler;
    // changed_handler_ below serves set_text in the same way.
    toggled_handler_ = g_signal_connect(stock_button_, "toggled",
                                        G_CALLBACK(&CustomCommandDialog::on_stock_toggled), this);
  }
  changed_handler_ =
      g_signal_connect(buffer_, "changed", G_CALLBACK(&CustomCommandDialog::on_changed), this);

  // From start() on the model may call any of these, so the widgets and handler ids they use have
  // to be set up before this point.
  CustomCommandModel::View view_calls;
  view_calls.set_text = [this](const std::string& text) { set_text(text); };
  view_calls.set_stock_active = [this](bool active) { set_stock_active(active); };
  view_calls.set_frame_label = [this](const std::string& markup) {
    gtk_label_set_markup(GTK_LABEL(frame_label_), markup.c_str());
  };
  view_calls.set_buttons_visible = [this](bool visible) { set_buttons_visible(visible); };
  view_calls.start_terminal = [this] { start_terminal(); };
  model_.start(std::move(view_calls));

  // The page is added after start(), so a start_terminal call made during start() finds no page
  // and does nothing. A model with a terminal must also have stock, as the page goes into the
  // notebook.
  if (model_.has_terminal()) {
    terminal_page_ = new_scrolled_window();
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook_), terminal_page_, gtk_label_new("Terminal"));
    gtk_notebook_set_show_tabs(GTK_NOTEBOOK(notebook_), TRUE);
  }
  if (notebook_) {
    // Connected after the pages are added, because GTK emits "switch-page" for the first page of a
    // notebook and the model should hear only later switches.
    g_signal_connect(notebook_, "switch-page", G_CALLBACK(&CustomCommandDialog::on_switch_page),
                     this);
  }
  g_signal_connect(dialog, "response", G_CALLBACK(&CustomCommandDialog::on_response), this);
}

CustomCommandDialog::~CustomCommandDialog() { close(); }

void CustomCommandDialog::close() {
  // Makes a second call harmless: the destructor calls this again after a response has already
  // closed the dialog.
  if (!dialog_) return;
  // Set before the widgets go, since destroying them can still emit signals; the handlers check it
  // and leave the model alone.
  closing_ = true;
  dialog_.reset();
  // Comes after the reset, because the terminal hangs up its shell only as it goes. In the other
  // order the wait would run its full half second on a live shell. The pid is above 0 only if a
  // shell was started.
  if (terminal_pid_ > 0) reap_shell(terminal_pid_);
}

void CustomCommandDialog::set_text(const std::string& text) {
  GText valid(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size())));
  // Replacing text can emit "changed" twice, first for the removal and then for the insertion, so
  // the model would briefly be told of an empty script.
  g_signal_handler_block(buffer_, changed_handler_);
  gtk_text_buffer_set_text(buffer_, valid.get(), -1);
  g_signal_handler_unblock(buffer_, changed_handler_);
  // Called directly, as the blocked on_changed would otherwise have done it.
  highlight();
}

void CustomCommandDialog::set_stock_active(bool active) {
  if (!stock_button_) return;
  g_signal_handler_block(stock_button_, toggled_handler_);
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(stock_button_), active);
  g_signal_handler_unblock(stock_button_, toggled_handler_);
}

void CustomCommandDialog::set_buttons_visible(bool visible) {
  for (GtkWidget* button : {revert_button_, open_button_, stock_button_}) {
    // Open and Stock are created only for models that have them.
    if (!button) continue;
    if (visible) {
      gtk_widget_show(button);
    } else {
      gtk_widget_hide(button);
    }
  }
}

void CustomCommandDialog::start_terminal() {
  // One attempt per dialog: terminal_ stays set even when the shell fails to start, so a later
  // call does not try again and the error text remains visible.
  if (!terminal_page_ || terminal_) return;
  terminal_ = vte_terminal_new();
  gtk_container_add(GTK_CONTAINER(terminal_page_), terminal_);
  // The terminal may be added after show_all has run, so it needs its own show.
  gtk_widget_show(terminal_);
  gchar* argv[] = {const_cast<gchar*>(kShell), nullptr};
  // The shell is not entered in the system's login records, as it is no login session.
  const auto flags =
      static_cast<VtePtyFlags>(VTE_PTY_NO_LASTLOG | VTE_PTY_NO_UTMP | VTE_PTY_NO_WTMP);
  GError* error = nullptr;
  GPid pid = 0;
  // The shell starts in the model's mount folder, which must be set by now, and inherits the
  // environment, since no other is given.
  if (!vte_terminal_fork_command_full(VTE_TERMINAL(terminal_), flags,
                                      model_.get_mount_folder()->c_str(), argv, nullptr,
                                      G_SPAWN_DEFAULT, nullptr, nullptr, &pid, &error)) {
    g_warning("CustomCommandField: Unable to start %s: %s", kShell,
              error ? error->message : "unknown error");
    const std::string text = std::string("Unable to start ") + kShell + ": " +
                             (error ? error->message : "unknown error") + "\r\n";
    // Feeding writes to the display, not to a child process, so it works without a shell. The
    // terminal needs the carriage return in "\r\n" to go back to the first column.
    vte_terminal_feed(VTE_TERMINAL(terminal_), text.c_str(), static_cast<glong>(text.size()));
    g_clear_error(&error);
    return;
  }
  // Recorded only on success, so close() has nothing to reap after a failed start.
  terminal_pid_ = pid;
}

void CustomCommandDialog::highlight() {
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer_, &start, &end);
  // Spans of the previous text may no longer hold, so all four kinds are cleared over the whole
  // buffer before new ones are set. Tag changes do not emit "changed", so on_changed is not
  // entered again from here.
  for (auto kind : {CustomCommandScript::Kind::COMMENT, CustomCommandScript::Kind::STRING,
                    CustomCommandScript::Kind::KEYWORD, CustomCommandScript::Kind::VARIABLE}) {
    gtk_text_buffer_remove_tag_by_name(buffer_, CustomCommandScript::tag_name(kind), &start, &end);
  }
  // TRUE includes invisible text, which keeps positions in this string in line with buffer
  // offsets.
  GText text(gtk_text_buffer_get_text(buffer_, &start, &end, TRUE));
  for (const auto& span : CustomCommandScript::highlight(text.get())) {
    GtkTextIter from, to;
    // Buffer offsets count characters, not bytes, so the spans must too: in "é $x" the dollar sign
    // is at offset 2, although it is byte 3 in UTF-8.
    gtk_text_buffer_get_iter_at_offset(buffer_, &from, span.start);
    gtk_text_buffer_get_iter_at_offset(buffer_, &to, span.end);
    gtk_text_buffer_apply_tag_by_name(buffer_, CustomCommandScript::tag_name(span.kind), &from,
                                      &to);
  }
}

void CustomCommandDialog::choose_file() {
  GtkWidget* chooser = gtk_file_chooser_dialog_new(
      "Choose PND script...", GTK_WINDOW(dialog_.get()), GTK_FILE_CHOOSER_ACTION_OPEN,
      GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, GTK_STOCK_OK, GTK_RESPONSE_OK, nullptr);
  gtk_window_set_transient_for(GTK_WINDOW(chooser), GTK_WINDOW(dialog_.get()));
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_add_mime_type(filter, kScriptMimeType);
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser),
                                      model_.get_mount_folder()->c_str());
  gtk_window_set_default_size(GTK_WINDOW(chooser), screen_width_, screen_height_);
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_OK) {
    GText path(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser)));
    // The name is null when the choice has no local path; the script is then left as it is.
    if (path) model_.open(path.get());
  }
  // gtk_dialog_run does not destroy the chooser, so this is needed after OK and Cancel alike.
  gtk_widget_destroy(chooser);
}

void CustomCommandDialog::on_changed(GtkTextBuffer* buffer, gpointer self) {
  auto* dialog = static_cast<CustomCommandDialog*>(self);
  if (dialog->closing_) return;
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  GText text(gtk_text_buffer_get_text(buffer, &start, &end, TRUE));
  // The model gets the whole text after each edit, not the difference.
  dialog->model_.text_changed(text.get());
  dialog->highlight();
}

void CustomCommandDialog::on_stock_toggled(GtkToggleButton* button, gpointer self) {
  auto* dialog = static_cast<CustomCommandDialog*>(self);
  if (dialog->closing_) return;
  // "toggled" comes after the flip, so this is the new state.
  dialog->model_.stock_toggled(gtk_toggle_button_get_active(button));
}

void CustomCommandDialog::on_revert(GtkButton*, gpointer self) {
  auto* dialog = static_cast<CustomCommandDialog*>(self);
  if (!dialog->closing_) dialog->model_.revert();
}

void CustomCommandDialog::on_open(GtkButton*, gpointer self) {
  auto* dialog = static_cast<CustomCommandDialog*>(self);
  if (!dialog->closing_) dialog->choose_file();
}

void CustomCommandDialog::on_switch_page(GtkNotebook*, gpointer, guint page_num, gpointer self) {
  auto* dialog = static_cast<CustomCommandDialog*>(self);
  // Page numbers follow the order of appending: 0 is the script, 1 the terminal.
  if (!dialog->closing_) dialog->model_.page_switched(static_cast<int>(page_num));
}

void CustomCommandDialog::run() {
  if (!dialog_) return;
  gtk_widget_show_all(dialog_.get());
  // Tells on_response that there is a loop of this dialog to quit; without it, a response would
  // call gtk_main_quit for a loop that run() never entered.
  running_ = true;
  gtk_main();
}

void CustomCommandDialog::on_response(GtkDialog*, gint response, gpointer self) {
  auto* dialog = static_cast<CustomCommandDialog*>(self);
  if (dialog->closing_) return;
  // The model answers while the widgets still exist, so its View calls remain usable. Closing the
  // window also arrives here, as GTK_RESPONSE_DELETE_EVENT, and so counts as not OK.
  dialog->model_.respond(response == GTK_RESPONSE_OK);
  dialog->close();
  if (dialog->running_) {
    dialog->running_ = false;
    gtk_main_quit();
  }
}

}  // namespace Editors
