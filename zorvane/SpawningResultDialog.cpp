/*
 * Builds a GTK dialog around one launch result and blocks the caller until it is closed. The
 * constructor lays out the widgets and fills the text buffer through fill_buffer and append; run
 * then shows them and enters the main loop. Title, message and program output are made valid UTF-8
 * before GTK gets them. Closing goes through on_response, which destroys the widgets and stops the
 * loop if run is waiting, so one object shows its dialog once.
 */
#include "SpawningResultDialog.h"

#include "DialogQuitWatch.h"
#include "SpawningResult.h"

#include <glib.h>

namespace {

struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

// Output of a program may be in any encoding; the toolkit takes only UTF-8.
GText valid_utf8(const std::string& text) {
  // Passing the size instead of -1 keeps the text after an embedded NUL, which GLib replaces with
  // U+FFFD like an invalid byte. The result is NUL-terminated, hence the -1 lengths in later
  // calls.
  return GText(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size())));
}

// A message that is not valid markup is shown as plain text rather than not at all.
void set_markup_or_text(GtkLabel* label, const std::string& markup) {
  GText valid = valid_utf8(markup);
  // With null outputs the parser only checks the markup; a message with a bare ampersand fails
  // here and becomes plain text.
  if (pango_parse_markup(valid.get(), -1, 0, nullptr, nullptr, nullptr, nullptr)) {
    gtk_label_set_markup(label, valid.get());
  } else {
    gtk_label_set_text(label, valid.get());
  }
}

}  // namespace

SpawningResultDialog::SpawningResultDialog(const SpawningResult& result,
                                           const std::optional<std::string>& title,
                                           const std::string& message, int screen_width,
                                           int screen_height)
    : dialog_(gtk_dialog_new()) {
  GtkWidget* dialog = dialog_.get();
  GText escaped_title = valid_utf8(title.value_or("Spawn error"));
  // The argument is evaluated before reset frees the old string. Unescaped, a less-than sign in
  // the title would break the markup built next.
  escaped_title.reset(g_markup_escape_text(escaped_title.get(), -1));
  GText title_markup(g_strdup_printf("<b><big>%s</big></b>", escaped_title.get()));

  gtk_window_set_title(GTK_WINDOW(dialog), "");
  gtk_window_set_default_size(GTK_WINDOW(dialog), screen_width, screen_height);
  gtk_container_set_border_width(GTK_CONTAINER(dialog), 5);
  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_box_set_spacing(GTK_BOX(content), 14);
  GtkWidget* actions = gtk_dialog_get_action_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(actions), 5);
  gtk_box_set_spacing(GTK_BOX(actions), 6);

  GtkWidget* hbox = gtk_hbox_new(FALSE, 12);
  gtk_container_set_border_width(GTK_CONTAINER(hbox), 5);
  gtk_box_pack_start(GTK_BOX(content), hbox, FALSE, FALSE, 0);

  image_ = gtk_image_new_from_stock(
      result.get_success() ? GTK_STOCK_DIALOG_INFO : GTK_STOCK_DIALOG_ERROR, GTK_ICON_SIZE_DIALOG);
  gtk_misc_set_alignment(GTK_MISC(image_), 0.5, 0.0);
  gtk_box_pack_start(GTK_BOX(hbox), image_, FALSE, FALSE, 0);

  GtkWidget* vbox = gtk_vbox_new(FALSE, 12);
  gtk_box_pack_start(GTK_BOX(hbox), vbox, TRUE, TRUE, 0);

  title_label_ = gtk_label_new(nullptr);
  gtk_label_set_markup(GTK_LABEL(title_label_), title_markup.get());
  gtk_label_set_selectable(GTK_LABEL(title_label_), TRUE);
  gtk_misc_set_alignment(GTK_MISC(title_label_), 0.0, 0.0);
  gtk_box_pack_start(GTK_BOX(vbox), title_label_, FALSE, FALSE, 0);

  message_label_ = gtk_label_new(nullptr);
  set_markup_or_text(GTK_LABEL(message_label_), message);
  gtk_label_set_selectable(GTK_LABEL(message_label_), TRUE);
  gtk_misc_set_alignment(GTK_MISC(message_label_), 0.0, 0.0);
  gtk_label_set_line_wrap(GTK_LABEL(message_label_), TRUE);
  gtk_label_set_line_wrap_mode(GTK_LABEL(message_label_), PANGO_WRAP_CHAR);
  // For a screen_width of 800 the label asks for 695 pixels; -1 leaves its height to GTK.
  gtk_widget_set_size_request(message_label_, screen_width - 105, -1);
  gtk_box_pack_start(GTK_BOX(vbox), message_label_, TRUE, TRUE, 0);

  close_button_ = gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_CLOSE, GTK_RESPONSE_CLOSE);

  GtkTextTagTable* tags = gtk_text_tag_table_new();
  buffer_ = gtk_text_buffer_new(tags);
  g_object_unref(tags);
  GtkWidget* view = gtk_text_view_new_with_buffer(buffer_);
  g_object_unref(buffer_);  // the view holds it
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_ETCHED_IN);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  // Packed from the end after the dialog's own action area, the text lands above the buttons and
  // takes spare height.
  gtk_box_pack_end(GTK_BOX(content), scrolled, TRUE, TRUE, 0);

  // Both tags must exist before fill_buffer runs, because append refers to them by name.
  gtk_text_buffer_create_tag(buffer_, "bold", "weight", 700, nullptr);
  gtk_text_buffer_create_tag(buffer_, "wrapchar", "wrap-mode", GTK_WRAP_CHAR, nullptr);
  fill_buffer(result);

  g_signal_connect(dialog, "response", G_CALLBACK(&SpawningResultDialog::on_response), this);
}

void SpawningResultDialog::fill_buffer(const SpawningResult& result) {
  // An error message replaces the whole report. Without one, each optional below needs a value:
  // append logs a critical and adds nothing for an empty one, leaving its heading bare.
  if (result.get_error_message()) {
    append(result.get_error_message(), "bold");
    return;
  }
  append("Command:\n", "bold");
  append(result.get_command_line(), "wrapchar");
  append("\nExit Status: ", "bold");
  append(std::to_string(result.get_exit_status()), nullptr);
  append("\n\nStandard Output:\n", "bold");
  append(result.get_standard_output(), "wrapchar");
  append("\n\nStandard Error:\n", "bold");
  append(result.get_standard_error(), "wrapchar");
}

void SpawningResultDialog::append(const std::optional<std::string>& text, const char* tag) {
  g_return_if_fail(text.has_value());
  GText valid = valid_utf8(*text);
  // Fetched anew for each piece, since inserting text invalidates older iterators.
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer_, &end);
  if (tag) {
    gtk_text_buffer_insert_with_tags_by_name(buffer_, &end, valid.get(), -1, tag, nullptr);
  } else {
    gtk_text_buffer_insert(buffer_, &end, valid.get(), -1);
  }
}

void SpawningResultDialog::run() {
  if (!dialog_) return;
  gtk_widget_show_all(dialog_.get());
  // Set before the loop starts so that on_response knows there is a loop to quit; a response that
  // arrives outside run only destroys the dialog.
  running_ = true;
  DialogQuitWatch quit_watch(
      [this] { gtk_dialog_response(GTK_DIALOG(dialog_.get()), GTK_RESPONSE_CLOSE); });
  gtk_main();
}

// The response id is ignored, so the button, the window manager and the quit watch all end alike.
// reset nulls dialog_ before destroying the widget, so the getters already return null during
// destruction.
void SpawningResultDialog::on_response(GtkDialog*, gint, gpointer self) {
  auto* dialog = static_cast<SpawningResultDialog*>(self);
  dialog->dialog_.reset();
  if (dialog->running_) {
    dialog->running_ = false;
    gtk_main_quit();
  }
}
