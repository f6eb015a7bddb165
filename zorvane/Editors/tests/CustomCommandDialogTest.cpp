/*
 * Drives the real GTK dialog on a private Xvfb display that is started once for the suite. A test
 * builds a model and a dialog over it, reads the widgets, and may then run the dialog with an
 * action that clicks OK or Cancel from inside the toolkit's loop. What the user decided is read
 * back from the model, because the dialog's widget is gone after the run.
 */
#include "Editors/CustomCommandDialog.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <vte/vte.h>

#include <filesystem>
#include <memory>

#include "Editors/CustomCommandModel.h"
#include "testsupport/DialogRun.h"
#include "testsupport/HarnessXvfb.h"

namespace fs = std::filesystem;
using Editors::CustomCommandDialog;
using Editors::CustomCommandModel;

namespace {

HarnessXvfb*& server() {
  // A static inside a function, returned by reference, lets suite set-up and tear-down assign the
  // same pointer.
  static HarnessXvfb* xvfb = nullptr;
  return xvfb;
}

bool& display_ready() {
  static bool ready = false;
  return ready;
}

class CustomCommandDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server() = new HarnessXvfb();
    // Without a running server display_ready() stays false, and SetUp decides whether that means a
    // skip or a failure.
    if (!server()->get_running()) return;
    for (int attempt = 0; attempt < 10 && !display_ready(); attempt++) {
      // The server may not accept connections right after it starts, so a failed attempt is
      // repeated after 300 ms. Ten attempts have nine pauses, at most 2.7 seconds of waiting.
      if (attempt > 0) g_usleep(300 * 1000);
      // gtk_init_check reports a missing display by returning false, where gtk_init would end the
      // whole test process.
      display_ready() = gtk_init_check(nullptr, nullptr);
    }
  }
  static void TearDownTestSuite() {
    delete server();
    server() = nullptr;
  }

  void SetUp() override {
    gchar* program = g_find_program_in_path("Xvfb");
    // A machine without Xvfb skips the test, but an installed Xvfb that cannot be reached is a
    // failure; that is why this check comes before the assertion.
    if (!program) GTEST_SKIP() << "Xvfb is not installed";
    g_free(program);
    ASSERT_TRUE(display_ready()) << "no connection to Xvfb";
    gchar* made = g_dir_make_tmp("zorvane-command-dialog-XXXXXX", nullptr);
    folder_ = made;
    g_free(made);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing out of the tear-down.
    fs::remove_all(folder_, ignored);
  }

  static std::string buffer_text(GtkTextBuffer* buffer) {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // TRUE includes hidden characters, so the result is the complete buffer. GTK returns a copy
    // that has to be freed here.
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    std::string result(text);
    g_free(text);
    return result;
  }

  static bool visible(GtkWidget* widget) { return widget && gtk_widget_get_visible(widget); }

  // Runs the dialog; action works it from inside the toolkit's loop and must make it respond.
  static bool run_with(CustomCommandDialog& dialog, void (*action)(CustomCommandDialog&)) {
    return TestSupport::run_dialog_with(dialog, action);
  }

  std::string folder_;
};

TEST_F(CustomCommandDialogTest, WithoutAnApplicationOnlyTheEditorAndRevert) {
  CustomCommandModel model(std::nullopt, std::nullopt, "", std::nullopt);
  CustomCommandDialog dialog("Command for <Emu>", model, 800, 480);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog.get_dialog())), "Command for <Emu>");
  gint width = 0, height = 0;
  gtk_window_get_default_size(GTK_WINDOW(dialog.get_dialog()), &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(dialog.get_notebook(), nullptr);
  EXPECT_EQ(dialog.get_open_button(), nullptr);
  EXPECT_EQ(dialog.get_stock_button(), nullptr);
  EXPECT_EQ(dialog.get_terminal_page(), nullptr);
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(dialog.get_revert_button())), "_Revert");
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(dialog.get_cancel_button())), GTK_STOCK_CANCEL);
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(dialog.get_ok_button())), GTK_STOCK_OK);
  // get_text returns the label without its markup, while get_label in the stock test returns the
  // markup itself.
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(dialog.get_frame_label())), "Custom");
  EXPECT_EQ(buffer_text(dialog.get_buffer()), "#/bin/sh\n");

  // OK on the untouched template stores nothing.
  EXPECT_TRUE(run_with(
      dialog, [](CustomCommandDialog& d) { gtk_button_clicked(GTK_BUTTON(d.get_ok_button())); }));
  EXPECT_EQ(dialog.get_dialog(), nullptr);
  EXPECT_TRUE(model.get_ok_given());
  // OK was given, yet there is no result: together these mean that no custom command is to be
  // stored.
  EXPECT_EQ(model.get_result(), std::nullopt);
}

TEST_F(CustomCommandDialogTest, AReadableStockScriptBringsTabsStockAndOneTerminal) {
  CustomCommandModel model(std::nullopt, std::string("#!/bin/sh\nexec ./emu \"$@\"\n"),
                           "bin/<run>.sh", folder_);
  CustomCommandDialog dialog("Command for Emu", model, 800, 480);
  ASSERT_NE(dialog.get_notebook(), nullptr);
  EXPECT_EQ(gtk_notebook_get_n_pages(GTK_NOTEBOOK(dialog.get_notebook())), 2);
  EXPECT_TRUE(gtk_notebook_get_show_tabs(GTK_NOTEBOOK(dialog.get_notebook())));
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(dialog.get_open_button())), "_Open");
  ASSERT_NE(dialog.get_stock_button(), nullptr);
  EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(dialog.get_stock_button())));
  // The path goes into a label with markup, so its angle brackets must be escaped or they would be
  // parsed as a tag.
  EXPECT_STREQ(gtk_label_get_label(GTK_LABEL(dialog.get_frame_label())),
               "<b>bin/&lt;run&gt;.sh</b>");
  EXPECT_EQ(buffer_text(dialog.get_buffer()), "#!/bin/sh\nexec ./emu \"$@\"\n");

  // Typing into the stock text makes it custom.
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(dialog.get_buffer(), &end);
  gtk_text_buffer_insert(dialog.get_buffer(), &end, "x", -1);
  EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(dialog.get_stock_button())));
  EXPECT_STREQ(gtk_label_get_label(GTK_LABEL(dialog.get_frame_label())), "<b>Custom</b>");
  gtk_button_clicked(GTK_BUTTON(dialog.get_revert_button()));
  EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(dialog.get_stock_button())));
  // Revert has replaced the buffer's contents, which invalidates the old iterator, so the end is
  // fetched again.
  gtk_text_buffer_get_end_iter(dialog.get_buffer(), &end);
  gtk_text_buffer_insert(dialog.get_buffer(), &end, "\necho $HOME  \n", -1);

  // run_with takes a plain function pointer, so the lambda cannot capture; a static variable can
  // be used without capturing.
  static GPid first_pid;
  // The static is initialised only once per process, so a repeated run of this test needs the
  // explicit reset.
  first_pid = 0;
  EXPECT_TRUE(run_with(dialog, [](CustomCommandDialog& d) {
    GtkNotebook* notebook = GTK_NOTEBOOK(d.get_notebook());
    gtk_notebook_set_current_page(notebook, 1);
    EXPECT_FALSE(visible(d.get_revert_button()));
    EXPECT_FALSE(visible(d.get_open_button()));
    EXPECT_FALSE(visible(d.get_stock_button()));
    first_pid = d.get_terminal_pid();
    // Leaving the terminal page and coming back must find the same child process, not start a
    // second one.
    gtk_notebook_set_current_page(notebook, 0);
    EXPECT_TRUE(visible(d.get_revert_button()));
    EXPECT_TRUE(visible(d.get_stock_button()));
    gtk_notebook_set_current_page(notebook, 1);
    EXPECT_TRUE(VTE_IS_TERMINAL(d.get_terminal()));
    EXPECT_EQ(gtk_bin_get_child(GTK_BIN(d.get_terminal_page())), d.get_terminal());
    EXPECT_GT(d.get_terminal_pid(), 0);
    EXPECT_EQ(d.get_terminal_pid(), first_pid);
    // Signal 0 delivers nothing and only checks that the process exists.
    EXPECT_EQ(kill(d.get_terminal_pid(), 0), 0);
    gtk_button_clicked(GTK_BUTTON(d.get_ok_button()));
  }));
  EXPECT_EQ(model.get_terminals_started(), 1);
  EXPECT_TRUE(model.get_ok_given());
  // The spaces and newline after $HOME are trimmed on OK. The blank line in the middle stays: it
  // comes from the stock text's final newline followed by the newline that was typed first.
  EXPECT_EQ(model.get_result(), "#!/bin/sh\nexec ./emu \"$@\"\n\necho $HOME");
}

TEST_F(CustomCommandDialogTest, ABinaryStockFileOpensWithoutStockOrTabs) {
  // The field finds such a file unreadable and hands no stock script on.
  CustomCommandModel model(std::string("echo mine"), std::nullopt, "bin/emu", folder_);
  CustomCommandDialog dialog("Command for Emu", model, 800, 480);
  EXPECT_EQ(dialog.get_notebook(), nullptr);
  EXPECT_EQ(dialog.get_stock_button(), nullptr);
  // The folder alone is enough for the Open button; the stock toggle and the tabs need a stock
  // script as well.
  EXPECT_NE(dialog.get_open_button(), nullptr);
  EXPECT_EQ(buffer_text(dialog.get_buffer()), "echo mine");
  EXPECT_TRUE(run_with(dialog, [](CustomCommandDialog& d) {
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(d.get_buffer(), &end);
    gtk_text_buffer_insert(d.get_buffer(), &end, " more", -1);
    gtk_button_clicked(GTK_BUTTON(d.get_cancel_button()));
  }));
  EXPECT_FALSE(model.get_ok_given());
  // The typed " more" is dropped: cancelling yields neither an OK nor a result.
  EXPECT_EQ(model.get_result(), std::nullopt);
}

TEST_F(CustomCommandDialogTest, TheEditorHighlightsTheScript) {
  CustomCommandModel model(std::string("# c\nif true; then echo \"$X\"; fi"), std::nullopt, "",
                           std::nullopt);
  CustomCommandDialog dialog("Command for Emu", model, 800, 480);
  auto has_tag = [&](int offset, const char* name) {
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(dialog.get_buffer(), &at, offset);
    // An unknown tag name gives a null tag and thus false, so a positive check also proves that
    // the tag exists.
    GtkTextTag* tag =
        gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(dialog.get_buffer()), name);
    return tag && gtk_text_iter_has_tag(&at, tag);
  };
  // Offsets count characters from the start of the buffer. The comment and its newline take 0 to
  // 3, so "if" starts at 4 and "true" at 7. The opening quote is at 23, which puts the dollar sign
  // at 24 and X at 25.
  EXPECT_TRUE(has_tag(0, "comment"));
  EXPECT_TRUE(has_tag(4, "keyword"));
  EXPECT_TRUE(has_tag(24, "string"));
  EXPECT_TRUE(has_tag(25, "variable"));
  EXPECT_FALSE(has_tag(7, "keyword"));
}

}  // namespace
