#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace Editors {

class CustomCommandModel;

// The widgets of the custom command dialog over its model: a highlighted shell editor in a
// frame, with the stock script and a terminal on tabs when there is one, "_Revert", "_Open" and
// "_Stock" beside Cancel and OK. GTK must be initialised before one is built.
class CustomCommandDialog {
 public:
  CustomCommandDialog(const std::string& title, CustomCommandModel& model, int screen_width,
                      int screen_height);
  ~CustomCommandDialog();
  CustomCommandDialog(const CustomCommandDialog&) = delete;
  CustomCommandDialog& operator=(const CustomCommandDialog&) = delete;

  // Shows the dialog and runs the toolkit's main loop until it responds; it is destroyed then.
  void run();

  // The parts, for tests; all null once the dialog has responded. Absent buttons are null.
  GtkWidget* get_dialog() const { return dialog_.get(); }
  GtkWidget* get_notebook() const { return alive(notebook_); }
  GtkWidget* get_frame_label() const { return alive(frame_label_); }
  GtkTextBuffer* get_buffer() const { return dialog_ ? buffer_ : nullptr; }
  GtkWidget* get_revert_button() const { return alive(revert_button_); }
  GtkWidget* get_open_button() const { return alive(open_button_); }
  GtkWidget* get_stock_button() const { return alive(stock_button_); }
  GtkWidget* get_cancel_button() const { return alive(cancel_button_); }
  GtkWidget* get_ok_button() const { return alive(ok_button_); }
  GtkWidget* get_terminal_page() const { return alive(terminal_page_); }
  GtkWidget* get_terminal() const { return alive(terminal_); }
  // The terminal's shell, once started; 0 before, or when it could not be started.
  GPid get_terminal_pid() const { return terminal_pid_; }

 private:
  struct WidgetDestroyer {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
  };

  GtkWidget* alive(GtkWidget* widget) const { return dialog_ ? widget : nullptr; }
  void set_text(const std::string& text);
  void set_stock_active(bool active);
  void set_buttons_visible(bool visible);
  void start_terminal();
  void highlight();
  void choose_file();
  void close();

  static void on_changed(GtkTextBuffer* buffer, gpointer self);
  static void on_stock_toggled(GtkToggleButton* button, gpointer self);
  static void on_revert(GtkButton* button, gpointer self);
  static void on_open(GtkButton* button, gpointer self);
  static void on_switch_page(GtkNotebook* notebook, gpointer page, guint page_num, gpointer self);
  static void on_response(GtkDialog* dialog, gint response, gpointer self);

  CustomCommandModel& model_;
  int screen_width_;
  int screen_height_;
  std::unique_ptr<GtkWidget, WidgetDestroyer> dialog_;
  GtkWidget* notebook_ = nullptr;
  GtkWidget* frame_label_ = nullptr;
  GtkTextBuffer* buffer_ = nullptr;
  GtkWidget* revert_button_ = nullptr;
  GtkWidget* open_button_ = nullptr;
  GtkWidget* stock_button_ = nullptr;
  GtkWidget* cancel_button_ = nullptr;
  GtkWidget* ok_button_ = nullptr;
  GtkWidget* terminal_page_ = nullptr;
  GtkWidget* terminal_ = nullptr;
  GPid terminal_pid_ = 0;
  gulong changed_handler_ = 0;
  gulong toggled_handler_ = 0;
  bool running_ = false;
  // Set while the widgets go, so that their last signals reach no model.
  bool closing_ = false;
};

}  // namespace Editors
