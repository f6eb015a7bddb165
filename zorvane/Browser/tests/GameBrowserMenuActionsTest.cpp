/*
 * Drives the browser's menus by key presses and checks what their actions do to packages, stored
 * files and the lists on screen. The fixture prepares two packages and two ROM platforms, and each
 * test then opens a menu, accepts a row and looks at the results inside check() steps. Messages
 * are gathered from the menu that is open when record_messages() is called, so that call comes
 * after the menu opens and before the row is accepted. A test finishes with run(), or with
 * run(false) where its own steps already end the browser.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Browser/GameBrowser.h"
#include "Browser/MenuOverlay.h"
#include "Browser/Selector.h"
#include "Data/Packages/MountSet.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "InterfaceHelper.h"
#include "Menus/Menu.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuScreen.h"
#include "Menus/MenuSelector.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/BrowserMenusFixture.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/PndLibraryFixture.h"

namespace {

using Browser::MenuOverlay;
using Messages = std::vector<std::string>;

// The browser over the ROM platforms NES (games at the root and in Homebrew) and SNES, with
// two installed packages, and what the shown menus say and the log gets on the way.
class GameBrowserMenuActionsTest : public TestSupport::BrowserMenusFixture {
 protected:
  // Alpha has a data folder name of its own and beta has none, so messages and mounts use
  // "alpha-data" for the first and fall back to the id "beta" for the second. The quit test relies
  // on that difference.
  GameBrowserMenuActionsTest()
      : BrowserMenusFixture(
            {{"alpha-pnd",
              "alpha.pnd",
              {{"alpha", std::string("Alpha"), std::string("alpha-data"), std::string("Game")}}},
             {"beta-pnd",
              "beta.pnd",
              {{"beta", std::string("Beta"), {}, std::string("Emulator")}}}}) {
    for (const char* game : {"Star Ferry (USA).nes", "Homebrew/Tiny Tennis.nes"})
      tree_.write_config_file(std::string("roms/nes/") + game, "");
    tree_.write_config_file("roms/snes/Aero Circus (USA).smc", "");
    tree_.write_config_file("Program/demo-emulator", program_file("Demo Emulator"));
    // The program is referred to by the name of its file, demo-emulator, not by the name it
    // displays.
    tree_.write_config_file("Platform/nes", platform_file("NES", tree_.config_dir() + "/roms/nes",
                                                          "nes", "- demo-emulator\n"));
    tree_.write_config_file(
        "Platform/snes",
        platform_file("SNES", tree_.config_dir() + "/roms/snes", "smc", "- demo-emulator\n"));
  }

  void type(const std::string& text) {
    // A capital is sent the way a keyboard sends it: 'F' becomes the key of 'f' with Shift held,
    // plus the character 'F'. Other characters use their own code as the key and no modifier.
    for (char c : text)
      key(static_cast<SDLKey>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), static_cast<uint16_t>(c),
          c >= 'A' && c <= 'Z' ? KMOD_LSHIFT : KMOD_NONE);
  }
  void erase(int count) {
    for (int i = 0; i < count; i++) key(SDLK_BACKSPACE, 8);
  }
  // Reads the browser's own list, not a menu. Folders and platforms carry their trailing mark,
  // such as "SNES/", in these names.
  std::vector<std::string> item_names() {
    std::vector<std::string> names;
    auto& list = selector();
    for (int i = 0; i < list.get_item_count(); i++) names.push_back(list.get_item_name(i));
    return names;
  }
  // Needs an open overlay, since overlay() is null without one; the same holds for shown_row().
  static int shown_index() { return overlay()->get_selector()->get_selected_index(); }
  static std::string shown_row() {
    auto* s = overlay()->get_selector().get();
    return s->get_menu()->get_items()->get(s->get_selected_index())->get_name();
  }
  // The menu screen on top: the overlay or a full-screen menu it opened; else null.
  static Menus::MenuScreen* screen() {
    // The top layer is tried first because an overlay lies above the screen layer; a full-screen
    // menu is found by the second look. The pointer is borrowed from the layer stack, so fetch it
    // again after a key that may close the menu.
    auto& helper = InterfaceHelper::get();
    auto* shown = dynamic_cast<Menus::MenuScreen*>(helper.peek_layer().get());
    if (shown) return shown;
    return dynamic_cast<Menus::MenuScreen*>(helper.peek_screen_layer().get());
  }
  static std::string screen_title() {
    auto* s = screen();
    return s ? s->get_header()->get_center().value_or("") : "<no menu>";
  }
  static std::string screen_row() {
    auto* s = screen();
    if (!s) return "<no menu>";
    auto& selector = *s->get_selector();
    return selector.get_menu()->get_items()->get(selector.get_selected_index())->get_name();
  }
  // From now on every message of the menu the overlay shows is kept, in order.
  void record_messages() {
    check([this] {
      // The connection belongs to the menu shown at this moment. A menu opened later in the same
      // overlay is not recorded, and messages_ is not emptied here.
      shown_menu().signal_message().connect(
          [this](const std::string& text) { messages_.push_back(text); });
    });
  }

  Messages messages_;
};

}  // namespace

TEST_F(GameBrowserMenuActionsTest, QuitLogsEveryPackageItCouldNotUnmountAndStillEnds) {
  LibPnd::LogCapture log;
  check([this] {
    auto mountset = Data::pnd_mountset();
    ASSERT_TRUE(mountset->mount("alpha", "alpha-pnd"));
    ASSERT_TRUE(mountset->mount("beta", "beta-pnd"));
    // Forgets the two mounts just made, so that calls[0] and calls[1] below are the first calls of
    // the quit itself.
    library_.clear_calls();
    // One failure for each mounted package: the second unmount must still be tried after the first
    // has failed.
    library_.queue_unmount_results({false, false});
  });
  key(SDLK_PERIOD, '.');
  record_messages();
  key(SDLK_PAGEDOWN);
  check([] { EXPECT_EQ(shown_row(), "Quit"); });
  key(SDLK_RETURN, 13);
  run(false);
  EXPECT_EQ(messages_, (Messages{"", "Unmounting PNDs...", "Unmounting 'alpha-data'...",
                                 "Unmounting 'beta'...", ""}));
  const auto calls = library_.mount_calls();
  // More calls may follow, so just the first two are pinned. The assertion ends the test before
  // the indexing below could run past the end.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "unmount " + library_.folder() + "alpha.pnd alpha-data");
  EXPECT_EQ(calls[1], "unmount " + library_.folder() + "beta.pnd beta");
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  for (const char* text :
       {"Unable to unmount 'alpha-data' (alpha-pnd).", "Unable to unmount 'beta' (beta-pnd)."}) {
    // The log may wrap the text in more words, so each expected sentence is looked for inside the
    // warnings and not compared whole.
    bool found = false;
    for (const auto& warning : warnings) found = found || warning.find(text) != std::string::npos;
    EXPECT_TRUE(found) << text;
  }
  EXPECT_NE(tree_.read_config_file("browser_state"), "<missing>") << "the normal shut-down";
}

TEST_F(GameBrowserMenuActionsTest, ScanPndsReportsEachNativeFolderAndStaysOnItsRow) {
  select("Pandora/");
  key(SDLK_RETURN, 13);
  check([this] {
    // Beta is installed too but has the category Emulator, so the list of games shows Alpha alone.
    EXPECT_EQ(item_names(), (Messages{"Alpha"}));
    // The library changes after the list was read: beta goes and gamma comes. Gamma can therefore
    // reach the list only through the scan.
    library_.set_pnds(
        {{"alpha-pnd", "alpha.pnd", {{"alpha", std::string("Alpha"), {}, std::string("Game")}}},
         {"gamma-pnd", "gamma.pnd", {{"gamma", std::string("Gamma"), {}, std::string("Game")}}}});
  });
  key(SDLK_PERIOD, '.');
  record_messages();
  key(SDLK_PAGEDOWN);
  // Page Down lands on Quit, row 4. One Up passes over the separator at row 3 and stops on Scan
  // PNDs at row 2, the index checked after the scan.
  key(SDLK_UP);
  check([] { EXPECT_EQ(shown_row(), "Scan PNDs"); });
  key(SDLK_RETURN, 13);
  check([this] {
    // The root folder is reached first, under its empty unique name.
    EXPECT_EQ(messages_, (Messages{"Scanning PNDs...", "Scanning folder ''...", ""}));
    EXPECT_EQ(shown_index(), 2);
  });
  key(SDLK_ESCAPE, 27);
  check([this] { EXPECT_EQ(item_names(), (Messages{"Alpha", "Gamma"})) << "the new package"; });
  run();
}

TEST_F(GameBrowserMenuActionsTest, APlatformRenamedFromItsMenuIsStoredUnderItsNewIdAndShown) {
  select("NES/");
  key(SDLK_SPACE, ' ');
  check([] {
    EXPECT_EQ(shown_title(), "Platform: NES");
    EXPECT_EQ(shown_row(), "Edit");
  });
  key(SDLK_RETURN, 13);
  check([] {
    EXPECT_EQ(overlay(), nullptr) << "the platform's own menu is full screen";
    EXPECT_EQ(screen_title(), "Platform: NES");
    EXPECT_EQ(screen_row(), "Name");
  });
  key(SDLK_RETURN, 13);
  // The name field opens with its present text, so the three letters of "NES" go first.
  erase(3);
  type("Famicom");
  key(SDLK_RETURN, 13);
  key(SDLK_PAGEDOWN);
  check([] { EXPECT_EQ(screen_row(), "Save"); });
  key(SDLK_RETURN, 13);
  check([this] {
    EXPECT_EQ(shown_title(), "Platform: NES") << "the menu keeps the name it was made with";
    // The id follows the name: "Famicom" is stored as famicom. The file under the old id must be
    // gone too, or the platform would be there twice.
    EXPECT_EQ(tree_.read_config_file("Platform/nes"), "<missing>");
    EXPECT_NE(tree_.read_config_file("Platform/famicom").find("name: Famicom\n"),
              std::string::npos);
  });
  key(SDLK_SPACE, ' ');
  check([this] {
    EXPECT_EQ(overlay(), nullptr);
    // The list behind the menu is already rebuilt and in order, with Famicom ahead of Pandora.
    EXPECT_EQ(item_names(), (Messages{"Famicom/", "Pandora/", "SNES/"}));
  });
  run();
}

TEST_F(GameBrowserMenuActionsTest, AFolderEditThatCannotBeStoredPutsTheFolderTreeBack) {
  use_folder_tree();
  select("Consoles/");
  key(SDLK_SPACE, ' ');
  check([] { EXPECT_EQ(shown_title(), "Platform Folder: Consoles"); });
  key(SDLK_RETURN, 13);
  check([] {
    EXPECT_EQ(screen_title(), "Edit Platform Folder");
    EXPECT_EQ(screen_row(), "Name");
  });
  key(SDLK_RETURN, 13);
  // "Consoles" has eight letters.
  erase(8);
  type("Systems");
  key(SDLK_RETURN, 13);
  key(SDLK_PAGEDOWN);
  check([this] {
    EXPECT_EQ(screen_row(), "Save");
    // A folder where the file goes makes every write of it fail, even for root.
    const std::string path = tree_.config_dir() + "/platform_folders";
    // The swap is made with the edit finished but not yet saved, so the tree was loaded normally
    // and just the write fails. The file put inside keeps the folder from being empty, so a plain
    // remove cannot clear it away either.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    tree_.write_config_file("platform_folders/keep", "");
  });
  key(SDLK_RETURN, 13);
  check([] {
    EXPECT_EQ(shown_title(), "Platform Folder: Consoles");
    EXPECT_TRUE(overlay()->get_status()->get_error()) << "the failed save is shown";
    // The edit had already changed the name in memory, so the failed save has to load or restore
    // the old tree for this to read "Consoles" again.
    auto folders = Data::platforms()->get_platform_folder_data()->get_folders();
    EXPECT_EQ(folders->get(0)->get_name(), "Consoles");
  });
  key(SDLK_SPACE, ' ');
  check([this] {
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(item_names(), (Messages{"Consoles/", "Pandora >"}));
  });
  run();
}

// A rescan from a context menu: Space on the platform, or on an item inside it, optionally
// followed by the game menu's folder row; then what the status line is told.
struct RescanCase {
  const char* name;
  const char* platform;
  // Null when the menu is opened on the platform itself, without entering it.
  const char* item;
  bool folder_row;
  const char* title;
  // Index of the Rescan row in the final menu: 1 in a platform's menu, where Edit comes first, and
  // 0 in a game folder's menu.
  int row;
  Messages messages;
};

class GameBrowserRescanTest : public GameBrowserMenuActionsTest,
                              public ::testing::WithParamInterface<RescanCase> {};

TEST_P(GameBrowserRescanTest, TellsTheStatusLineInOrder) {
  const RescanCase& c = GetParam();
  select(c.platform);
  if (c.item) {
    key(SDLK_RETURN, 13);
    select(c.item);
  }
  key(SDLK_SPACE, ' ');
  if (c.folder_row) {
    key(SDLK_DOWN);
    check([] { ASSERT_EQ(shown_row(), "Folder: Root"); });
    key(SDLK_RETURN, 13);
  }
  check([&c] {
    ASSERT_EQ(shown_title(), c.title);
    // The row is selected by index and then checked by name, so a reordered menu stops this step
    // here and does not silently test another row.
    overlay()->get_selector()->select_item(c.row);
    ASSERT_EQ(shown_row(), "Rescan");
  });
  // Recording starts once the final menu is up; started earlier, it would listen to the game's
  // menu in the case that goes through the folder row.
  record_messages();
  key(SDLK_RETURN, 13);
  check([this, &c] {
    EXPECT_EQ(messages_, c.messages);
    EXPECT_EQ(shown_index(), c.row) << "the selection stays on the row";
  });
  key(SDLK_SPACE, ' ');
  run();
}

// The order of messages depends on the entry point. A native platform scans its packages before
// its folders, while a native game folder names the folder first. For a ROM platform the root is
// reported under its empty name, then Homebrew.
INSTANTIATE_TEST_SUITE_P(
    Menus, GameBrowserRescanTest,
    ::testing::Values(RescanCase{"RomPlatform",
                                 "NES/",
                                 nullptr,
                                 false,
                                 "Platform: NES",
                                 1,
                                 {"", "Scanning folder ''...", "Scanning folder 'Homebrew'...",
                                  ""}},
                      RescanCase{"NativePlatform",
                                 "Pandora/",
                                 nullptr,
                                 false,
                                 "Platform: Pandora",
                                 1,
                                 {"", "Scanning PNDs...", "Scanning folder ''...", ""}},
                      RescanCase{"RomGameFolder",
                                 "NES/",
                                 "Homebrew/",
                                 false,
                                 "Game Folder: Homebrew",
                                 0,
                                 {"Scanning folder...", ""}},
                      RescanCase{"NativeGameFolder",
                                 "Pandora/",
                                 "Alpha",
                                 true,
                                 "Game Folder: Root",
                                 0,
                                 {"Scanning folder...", "Scanning PNDs...", ""}}),
    [](const ::testing::TestParamInfo<RescanCase>& info) { return std::string(info.param.name); });
