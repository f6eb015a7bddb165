#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Browser/GameBrowser.h"
#include "Browser/MenuOverlay.h"
#include "Browser/Selector.h"
#include "Menus/Menu.h"
#include "Menus/MenuScreen.h"
#include "Menus/MenuSelector.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/PndLibraryFixture.h"

namespace TestSupport {

// The game browser run under the dummy driver over a configuration the test writes, with the
// packages it installs, and the menus the overlay shows over it.
class BrowserMenusFixture : public ::testing::Test {
 protected:
  explicit BrowserMenusFixture(std::vector<FakePnd> packages);

  static std::string program_file(const std::string& name);
  static std::string platform_file(const std::string& name, const std::string& root,
                                   const std::string& extensions, const std::string& programs);
  // The folder tree Consoles / Nintendo: NES in Nintendo, SNES in Consoles.
  void use_folder_tree();

  // Runs the browser through the queued script, ending it with Escape unless told not to.
  void run(bool quit = true);

  Browser::Selector& selector() { return *browser_->get_current_selector(); }
  void key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE) {
    session_.key(sym, mod, unicode);
  }
  void check(std::function<void()> step) {
    session_.check([step](InterfaceHelper&) { step(); });
  }
  // Selects the browser's item of that name.
  void select(const std::string& name);

  // The overlay shown over the browser, else null.
  static Browser::MenuOverlay* overlay();
  static Menus::Menu& shown_menu() { return *overlay()->get_selector()->get_menu(); }
  static std::string shown_title();
  // The full-screen menu on top, else null.
  static Menus::MenuScreen* menu_screen();
  // Selects the overlay's row by name.
  void select_row(const std::string& name);
  // Selects the full-screen menu's row by name.
  void select_screen_row(const std::string& name);
  // The bytes of the screen that the current screen's own drawing, done again, changes.
  static int bytes_not_drawn_by_current_screen();

  PndLibraryFixture library_;
  HarnessTree tree_;
  HarnessSession session_;
  std::shared_ptr<Browser::GameBrowser> browser_;
};

}  // namespace TestSupport
