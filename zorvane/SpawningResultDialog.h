#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>

class SpawningResult;

// The modal desktop dialog that shows one launch result: an icon, the title, the message and a
// text area with the command, exit status and output (or the error alone). GTK must be
// initialised before one is built.
class SpawningResultDialog {
 public:
  SpawningResultDialog(const SpawningResult& result, const std::optional<std::string>& title,
                       const std::string& message, int screen_width, int screen_height);
  ~SpawningResultDialog() = default;
  SpawningResultDialog(const SpawningResultDialog&) = delete;
  SpawningResultDialog& operator=(const SpawningResultDialog&) = delete;

  // Shows the dialog and runs the toolkit's main loop until the dialog is closed, by its button
  // or by the window manager; the dialog is destroyed then.
  void run();

  // The parts, for tests; all null once the dialog has been closed.
  GtkWidget* get_dialog() const { return dialog_.get(); }
  GtkWidget* get_image() const { return dialog_ ? image_ : nullptr; }
  GtkWidget* get_title_label() const { return dialog_ ? title_label_ : nullptr; }
  GtkWidget* get_message_label() const { return dialog_ ? message_label_ : nullptr; }
  GtkWidget* get_close_button() const { return dialog_ ? close_button_ : nullptr; }
  GtkTextBuffer* get_buffer() const { return dialog_ ? buffer_ : nullptr; }

 private:
  struct WidgetDestroyer {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
  };

  void fill_buffer(const SpawningResult& result);
  void append(const std::optional<std::string>& text, const char* tag);
  static void on_response(GtkDialog* dialog, gint response, gpointer self);

  std::unique_ptr<GtkWidget, WidgetDestroyer> dialog_;
  GtkWidget* image_ = nullptr;
  GtkWidget* title_label_ = nullptr;
  GtkWidget* message_label_ = nullptr;
  GtkWidget* close_button_ = nullptr;
  GtkTextBuffer* buffer_ = nullptr;
  bool running_ = false;
};
