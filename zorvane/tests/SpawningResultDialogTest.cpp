/*
 * Drives the result dialog on a real GTK display and reads its widgets back. The suite starts one
 * Xvfb server, points DISPLAY at it and connects GTK once; the tests then share that connection,
 * and the suite's end stops the server. Several tests build a dialog and inspect it without
 * running it. The closing tests run its loop and end it from inside, by button, by window event or
 * by a timer.
 */
#include "SpawningResultDialog.h"

#include "SpawningResult.h"
#include "testsupport/DialogRun.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// An Xvfb of this test's own, on the display number it picks itself.
class Xvfb {
 public:
  // False when Xvfb is not installed or does not come up.
  bool start() {
    gchar* program = g_find_program_in_path("Xvfb");
    // g_find_program_in_path returns null when nothing matches. Otherwise the string belongs to
    // the caller, hence the copy and g_free.
    if (!program) return false;
    std::string path(program);
    g_free(program);
    // The spawn call wants mutable strings. path.data() points into the local string, which
    // outlives the call, and the null entry ends the list.
    gchar* argv[] = {path.data(),
                     const_cast<gchar*>("-displayfd"),
                     const_cast<gchar*>("1"),
                     const_cast<gchar*>("-screen"),
                     const_cast<gchar*>("0"),
                     const_cast<gchar*>("800x480x24"),
                     const_cast<gchar*>("-nolisten"),
                     const_cast<gchar*>("tcp"),
                     nullptr};
    gint out = -1;
    // The option -displayfd 1 makes Xvfb write its display number to standard output, which is the
    // pipe read below. G_SPAWN_DO_NOT_REAP_CHILD keeps the child for the waitpid in stop().
    if (!g_spawn_async_with_pipes(
            nullptr, argv, nullptr,
            static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL),
            nullptr, nullptr, &pid_, nullptr, &out, nullptr, nullptr))
      return false;
    std::string number;
    // Each byte gets up to ten seconds (10000 ms) to arrive. The loop ends at the newline, at end
    // of file or on a timeout.
    pollfd ready{out, POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) > 0 && read(out, &c, 1) == 1 && c != '\n') number += c;
    close(out);
    // No digits means that the server did not report a display. pid_ is still set here, so a later
    // stop() ends and reaps the child even though start() failed.
    if (number.empty()) return false;
    // A server that writes "7" is reached as ":7".
    display_ = ":" + number;
    return true;
  }

  void stop() {
    // Without a child there is nothing to stop. The guard also matters because kill with pid 0
    // would signal the test's whole process group.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waits for the server to be gone and reaps it, so that no zombie is left behind.
    waitpid(pid_, nullptr, 0);
    g_spawn_close_pid(pid_);
    // Makes a second stop() do nothing.
    pid_ = 0;
  }

  const std::string& display() const { return display_; }

 private:
  GPid pid_ = 0;
  std::string display_;
};

Xvfb& server() {
  // Created on first use and never deleted, so no destructor runs at exit; TearDownTestSuite ends
  // the process explicitly.
  static auto* xvfb = new Xvfb();
  return *xvfb;
}

bool& display_ready() {
  // Outlives the single test objects: the suite sets it once and each SetUp reads it.
  static bool ready = false;
  return ready;
}

class SpawningResultDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!server().start()) return;
    // Has to come before gtk_init_check, which reads DISPLAY to find the server.
    g_setenv("DISPLAY", server().display().c_str(), TRUE);
    // A server that has just started refuses a connection now and then.
    for (int attempt = 0; attempt < 10 && !display_ready(); attempt++) {
      // Ten attempts with nine pauses of 300 ms between them, so about 2.7 seconds of waiting at
      // most.
      if (attempt > 0) g_usleep(300 * 1000);
      display_ready() = gtk_init_check(nullptr, nullptr);
    }
  }
  static void TearDownTestSuite() { server().stop(); }

  void SetUp() override {
    gchar* program = g_find_program_in_path("Xvfb");
    // A machine without Xvfb skips the tests, but an Xvfb that is installed and cannot be reached
    // makes them fail.
    if (!program) GTEST_SKIP() << "Xvfb is not installed";
    g_free(program);
    ASSERT_TRUE(display_ready()) << "no connection to Xvfb on " << server().display();
  }

  static std::string buffer_text(GtkTextBuffer* buffer) {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // TRUE includes hidden characters, so invisible text would show up in the comparison. The
    // returned string is the caller's to free.
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    std::string result(text);
    g_free(text);
    return result;
  }

  // The names of the tags at a character offset.
  static std::string tags_at(GtkTextBuffer* buffer, int offset) {
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(buffer, &at, offset);
    std::string names;
    GSList* tags = gtk_text_iter_get_tags(&at);
    for (GSList* tag = tags; tag; tag = tag->next) {
      gchar* name = nullptr;
      // g_object_get hands out a copy of the name, which is freed below. An anonymous tag leaves
      // it null and adds an empty name.
      g_object_get(tag->data, "name", &name, nullptr);
      if (!names.empty()) names += ",";
      names += name ? name : "";
      g_free(name);
    }
    // The list belongs to the caller but the tags in it do not, so just the list is freed.
    g_slist_free(tags);
    return names;
  }

  static std::string stock_of(GtkWidget* image) {
    gchar* stock = nullptr;
    gtk_image_get_stock(GTK_IMAGE(image), &stock, nullptr);
    // The stock name stays the image's own and must not be freed. An image without a stock icon
    // gives an empty string.
    return stock ? stock : "";
  }

  // Runs the dialog; action closes it from inside the toolkit's loop. False when it stayed open.
  static bool run_and_close(SpawningResultDialog& dialog, void (*action)(SpawningResultDialog&)) {
    return TestSupport::run_dialog_with(dialog, action);
  }
};

TEST_F(SpawningResultDialogTest, AnErrorShowsItsMessageAloneInBoldWithTheErrorIcon) {
  auto result = SpawningResult::create_error("Unable to mount pnd for id 'emu'.");
  // No title is given, and the title label then reads "Spawn error".
  SpawningResultDialog dialog(*result, std::nullopt, "\t<i>Game</i>", 800, 480);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog.get_dialog())), "");
  gint width = 0, height = 0;
  gtk_window_get_default_size(GTK_WINDOW(dialog.get_dialog()), &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(stock_of(dialog.get_image()), GTK_STOCK_DIALOG_ERROR);
  // get_label returns the text with its markup, while get_text below returns what is shown once
  // the markup is applied.
  EXPECT_STREQ(gtk_label_get_label(GTK_LABEL(dialog.get_title_label())),
               "<b><big>Spawn error</big></b>");
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(dialog.get_message_label())), "\tGame");
  EXPECT_EQ(buffer_text(dialog.get_buffer()), "Unable to mount pnd for id 'emu'.");
  // The error text starts at offset 0 without any "Command:" heading before it.
  EXPECT_EQ(tags_at(dialog.get_buffer(), 0), "bold");
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(dialog.get_close_button())), GTK_STOCK_CLOSE);
  EXPECT_TRUE(gtk_button_get_use_stock(GTK_BUTTON(dialog.get_close_button())));
}

TEST_F(SpawningResultDialogTest, AProcessThatRanShowsTheFourSections) {
  struct Case {
    const char* name;
    bool success;
    int status;
    const char* output;
    const char* error;
    const char* stock;
    std::string text;
  };
  // The status is printed as the raw wait status, so exit code 2 shows as 512. The byte e9 alone
  // is not UTF-8, which a text buffer requires, and it shows as the replacement character U+FFFD
  // (ef bf bd).
  const Case cases[] = {
      {"shown output", true, 0, "", "warn\n", GTK_STOCK_DIALOG_INFO,
       "Command:\nbin/emu -x\nExit Status: 0\n\nStandard Output:\n\n\nStandard Error:\nwarn\n"},
      {"exit code 2", false, 512, "out", "", GTK_STOCK_DIALOG_ERROR,
       "Command:\nbin/emu -x\nExit Status: 512\n\nStandard Output:\nout\n\nStandard Error:\n"},
      {"signal 9", false, 9, "", "", GTK_STOCK_DIALOG_ERROR,
       "Command:\nbin/emu -x\nExit Status: 9\n\nStandard Output:\n\n\nStandard Error:\n"},
      {"not UTF-8", false, 256, "caf\xe9", "", GTK_STOCK_DIALOG_ERROR,
       "Command:\nbin/emu -x\nExit Status: 256\n\nStandard Output:\ncaf\xef\xbf\xbd\n\n"
       "Standard Error:\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = SpawningResult::create(c.success, "bin/emu -x", c.output, c.error, c.status);
    SpawningResultDialog dialog(*result, std::string("Emu Output"), "\t<i>Game</i>", 800, 480);
    EXPECT_EQ(stock_of(dialog.get_image()), c.stock);
    EXPECT_EQ(buffer_text(dialog.get_buffer()), c.text);
    EXPECT_EQ(tags_at(dialog.get_buffer(), 0), "bold");      // "Command:"
    // Offsets count characters: "Command:" and its newline take 9, "bin/emu -x" and its newline 11
    // more, which makes 20, and "Exit Status: " another 13, which makes 33.
    EXPECT_EQ(tags_at(dialog.get_buffer(), 9), "wrapchar");  // the command line
    EXPECT_EQ(tags_at(dialog.get_buffer(), 20), "bold");     // "Exit Status: "
    EXPECT_EQ(tags_at(dialog.get_buffer(), 33), "");         // the status
  }
}

TEST_F(SpawningResultDialogTest, TheTitleIsEscapedAndBadMarkupShowsAsText) {
  auto result = SpawningResult::create(true, "x", "", "", 0);
  // The title is plain text and gets escaped, whereas the message is markup. Its i tag is never
  // closed here, so it cannot be parsed and has to appear literally.
  SpawningResultDialog dialog(*result, std::string("Tom & <Jerry> Output"), "\t<i>open", 800, 480);
  EXPECT_STREQ(gtk_label_get_label(GTK_LABEL(dialog.get_title_label())),
               "<b><big>Tom &amp; &lt;Jerry&gt; Output</big></b>");
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(dialog.get_title_label())), "Tom & <Jerry> Output");
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(dialog.get_message_label())), "\t<i>open");
  gint width = 0;
  gtk_widget_get_size_request(dialog.get_message_label(), &width, nullptr);
  // The label's requested width is the dialog's width less 105, so 695 for a width of 800.
  EXPECT_EQ(width, 800 - 105);
}

TEST_F(SpawningResultDialogTest, TheCloseButtonEndsTheDialog) {
  auto result = SpawningResult::create_error("boom");
  SpawningResultDialog dialog(*result, std::nullopt, "m", 800, 480);
  // The lambda captures nothing, which lets it convert to the plain function pointer that
  // run_and_close takes.
  EXPECT_TRUE(run_and_close(dialog, [](SpawningResultDialog& d) {
    gtk_button_clicked(GTK_BUTTON(d.get_close_button()));
  }));
  // The dialog gives up its widget when it closes, so get_dialog() must not be used for GTK calls
  // afterwards.
  EXPECT_EQ(dialog.get_dialog(), nullptr);
}

TEST_F(SpawningResultDialogTest, ClosingTheWindowEndsTheDialogAsTheButtonDoes) {
  auto result = SpawningResult::create_error("boom");
  SpawningResultDialog dialog(*result, std::nullopt, "m", 800, 480);
  EXPECT_TRUE(run_and_close(dialog, [](SpawningResultDialog& d) {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    // gdk_event_free drops a reference on the event's window, so the event needs one of its own;
    // without g_object_ref the dialog's window would lose a reference it still needs.
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(d.get_dialog())));
    event->any.send_event = TRUE;
    // Delivers the event as if the window manager had asked for the window to be closed.
    gtk_main_do_event(event);
    gdk_event_free(event);
  }));
  EXPECT_EQ(dialog.get_dialog(), nullptr);
}

TEST_F(SpawningResultDialogTest, ShowingAResultReturnsWhenItsDialogCloses) {
  // show_result_dialog creates its dialog itself and blocks, so the test has no handle on it. The
  // timer fires after 200 ms inside the dialog's loop and looks for it among the toplevel windows.
  g_timeout_add(
      200,
      [](gpointer) -> gboolean {
        GList* windows = gtk_window_list_toplevels();
        for (GList* window = windows; window; window = window->next)
          if (GTK_IS_DIALOG(window->data))
            gtk_dialog_response(GTK_DIALOG(window->data), GTK_RESPONSE_CLOSE);
        // The windows are not owned by the list, so the list alone is freed.
        g_list_free(windows);
        // FALSE removes the timer after its first run.
        return FALSE;
      },
      nullptr);
  auto result = SpawningResult::create(true, "bin/emu", "out", "", 0);
  // True stands for a result that was shown; without a display the same call gives false.
  EXPECT_TRUE(result->show_result_dialog(std::string("Emu Output"), "\t<i>Game</i>"));
}

}  // namespace
