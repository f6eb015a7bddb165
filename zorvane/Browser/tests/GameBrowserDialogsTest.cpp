#include <SDL.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "Layers/Controls/ListEditorParts/ListEditorCore.h"
#include "Menus/Menu.h"
#include "Menus/MenuScreen.h"
#include "Menus/MenuSelector.h"
#include "testsupport/BrowserMenusFixture.h"
#include "testsupport/HarnessXvfb.h"

namespace {

// The desktop dialogs opened from the browser's menus, over a private X server, with the
// program Demo Emulator and its package.
class GameBrowserDialogsTest : public TestSupport::BrowserMenusFixture {
 protected:
  GameBrowserDialogsTest()
      : BrowserMenusFixture(
            {{"emu-pnd",
              "emu.pnd",
              {{"demo-emulator", std::string("Demo Emulator"), {}, std::string("Emulator")}}}}) {
    tree_.write_config_file("roms/nes/Star Ferry (USA).nes", "");
    tree_.write_config_file("Program/demo-emulator", program_file("Demo Emulator"));
    tree_.write_config_file("Platform/nes", platform_file("NES", tree_.config_dir() + "/roms/nes",
                                                          "nes", "- demo-emulator\n"));
  }

  void SetUp() override {
    gchar* program = g_find_program_in_path("Xvfb");
    if (!program) GTEST_SKIP() << "Xvfb is not installed";
    g_free(program);
    ASSERT_TRUE(xvfb_.get_running()) << "no connection to Xvfb";
  }

  HarnessXvfb xvfb_;
};

// Cancels the first desktop dialog shown, once it is.
gboolean cancel_shown_dialog(gpointer closed) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
      gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
      *static_cast<bool*>(closed) = true;
      g_list_free(windows);
      return FALSE;
    }
  }
  g_list_free(windows);
  return TRUE;
}

// The browser's status line draws the package's mount while the dialog covers the menu; once
// the dialog is gone, the menu screen shows nothing of the browser below it.
TEST_F(GameBrowserDialogsTest, TheMenuScreenIsWholeAgainAfterTheCustomCommandDialog) {
  bool closed = false;
  key(SDLK_PERIOD, '.');
  select_row("Data");
  key(SDLK_RETURN, 13);
  select_row("Programs");
  key(SDLK_RETURN, 13);
  // The entry's action pop-up, then its first action: edit.
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);
  select_screen_row("Command");
  check([&closed] { g_timeout_add(200, cancel_shown_dialog, &closed); });
  key(SDLK_RETURN, 13);
  check([this, &closed] {
    ASSERT_TRUE(closed) << "the dialog was shown and cancelled";
    ASSERT_NE(menu_screen(), nullptr);
    EXPECT_EQ(library_.mount_calls().size(), 1u) << "the package was mounted for its script";
    EXPECT_EQ(bytes_not_drawn_by_current_screen(), 0)
        << "bytes on the screen that its own drawing does not make";
  });
  session_.screenshot("GameBrowser-after-custom-command-dialog");
  key(SDLK_ESCAPE, 27);
  key(SDLK_ESCAPE, 27);
  key(SDLK_SPACE, ' ');
  run();
}

}  // namespace
