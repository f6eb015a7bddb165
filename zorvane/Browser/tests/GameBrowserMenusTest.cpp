/*
 * Drives the browser with keys and checks the menus it opens: their contents, moving between them,
 * and what saving or cancelling leaves in memory and on disk. The fixture writes games, programs
 * and platforms into a temporary configuration tree, and small helpers turn a menu path into key
 * presses. Most context menus appear in an overlay over the browser, while list editors and larger
 * edit menus take the whole screen, so overlay(), list_editor() and menu_screen() tell where the
 * user is. Tests compare the stored files with the provider's objects, since the two must agree
 * after a save, a cancel or a failure. Where a test's own steps end the browser, it finishes with
 * run(false).
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Browser/GameBrowser.h"
#include "Browser/GameFolderSelector.h"
#include "Browser/MenuOverlay.h"
#include "Browser/Selector.h"
#include "Browser/StatusMessageLayer.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Editors/ProgramListField.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/ListEditorParts/ListEditorCore.h"
#include "Menus/Concrete/GameFolderMenu.h"
#include "Menus/Concrete/GameMenu.h"
#include "Menus/Concrete/GameSettingsMenu.h"
#include "Menus/Concrete/MainMenu.h"
#include "Menus/Concrete/PlatformFolderMenu.h"
#include "Menus/Concrete/PlatformMenu.h"
#include "Menus/Fields/FolderField.h"
#include "Menus/Menu.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"
#include "testsupport/BrowserMenusFixture.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/MenuDump.h"
#include "testsupport/PndLibraryFixture.h"
#include "testsupport/ScreenProbe.h"

namespace {

using Browser::MenuOverlay;
using TestSupport::dump_menu;

// The browser over two ROM platforms, NES with two programs and SNES with one, kept in a
// folder tree Consoles / Nintendo.
class GameBrowserMenusTest : public TestSupport::BrowserMenusFixture {
 protected:
  GameBrowserMenusTest() : BrowserMenusFixture({}) {
    // Two games lie at the root and two in Homebrew, so both kinds of parent folder can be tested.
    // The shown names drop the tag and the extension: "Star Ferry (USA).nes" appears as "Star
    // Ferry".
    for (const char* game : {"Star Ferry (USA).nes", "Sky Orchard (USA).nes",
                             "Homebrew/Tiny Tennis.nes", "Homebrew/Scroll Test.nes"})
      tree_.write_config_file(std::string("roms/nes/") + game, "");
    tree_.write_config_file("roms/snes/Aero Circus (USA).smc", "");
    tree_.write_config_file("Program/demo-emulator", program_file("Demo Emulator"));
    tree_.write_config_file("Program/other-emulator", program_file("Other Emulator"));
    // The order of the programs matters: no default is named, and the menus then show Demo
    // Emulator, the first of the two, as the game's program.
    tree_.write_config_file("Platform/nes",
                            platform_file("NES", tree_.config_dir() + "/roms/nes", "nes",
                                          "- demo-emulator\n- other-emulator\n"));
    tree_.write_config_file(
        "Platform/snes",
        platform_file("SNES", tree_.config_dir() + "/roms/snes", "smc", "- demo-emulator\n"));
  }

  // Opens the main menu and, in place, its data menu.
  void open_data_menu() {
    key(SDLK_PERIOD, '.');
    select_row("Data");
    key(SDLK_RETURN, 13);
    check([] { EXPECT_EQ(shown_title(), "Zorvane Data Management"); });
  }
  // Enters the first platform, then opens Config > Preferences > Appearance over it.
  void open_appearance_editor_in_a_platform() {
    key(SDLK_RETURN, 13);
    key(SDLK_RETURN, 13);
    key(SDLK_PERIOD, '.');
    select_row("Config");
    key(SDLK_RETURN, 13);
    select_row("Preferences");
    key(SDLK_RETURN, 13);
    select_row("Appearance");
    key(SDLK_RETURN, 13);
  }
  // Opens the main menu, its configuration menu and the folder editor of its "Platforms".
  void open_folder_editor() {
    key(SDLK_PERIOD, '.');
    select_row("Config");
    key(SDLK_RETURN, 13);
    select_row("Platforms");
    key(SDLK_RETURN, 13);
    check([] {
      auto editor = list_editor();
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->get_header()->get_center().value_or(""), "Platform Folders");
      // The tree has a single top-level folder, and Nintendo inside it is not listed. Callers
      // count on this one entry being selected.
      EXPECT_EQ(editor_entries(), (std::vector<std::string>{"Consoles"}));
    });
  }
  // The action pop-up on the selected entry, accepting its row at index.
  void entry_action(int index) {
    key(SDLK_RETURN, 13);
    // The rows are reached by counting from the top: the tests use 0 for Edit, 2 for Insert Below
    // and 3 for Delete. A row added to the pop-up would shift these numbers.
    for (int i = 0; i < index; ++i) key(SDLK_DOWN);
    key(SDLK_RETURN, 13);
  }
  void save_list_editor() {
    // Page Down first goes to the end of the list, so that a single Down leaves it for the save
    // control whatever the number of entries. It also works on a list that has just been emptied.
    key(SDLK_PAGEDOWN);
    key(SDLK_DOWN);
    key(SDLK_RETURN, 13);
  }
  void type(const std::string& text) {
    for (char c : text) {
      const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      // The key is that of the small letter and no Shift is reported; the capital travels in the
      // character alone, which is what the text fields take.
      key(static_cast<SDLKey>(lower), static_cast<uint16_t>(c));
    }
  }
  static std::vector<std::string> top_folder_names() {
    std::vector<std::string> names;
    // Reads the tree held in memory, not the stored file, so tests can compare the two.
    auto folders = Data::platforms()->get_platform_folder_data()->get_folders();
    for (int i = 0; i < folders->size(); i++)
      names.push_back(folders->get(i)->get_name().value_or(""));
    return names;
  }
  // The list editor on screen, else null.
  static std::shared_ptr<Layers::Controls::ListEditorParts::ListEditorCore> list_editor() {
    // The cast gives null for another kind of screen, which is how tests tell that the editor has
    // closed.
    return std::dynamic_pointer_cast<Layers::Controls::ListEditorParts::ListEditorCore>(
        InterfaceHelper::get().peek_screen_layer());
  }
  static std::vector<std::string> editor_entries() {
    std::vector<std::string> names;
    // An empty result means no entries or no editor; list_editor() tells which of the two it is.
    if (auto editor = list_editor())
      for (const auto& item : *editor->get_items()) names.push_back(item->get_name());
    return names;
  }
  // Both helpers read through overlay() and so need an open overlay. Call them inside a check that
  // follows the key which opened it.
  static int shown_index() { return overlay()->get_selector()->get_selected_index(); }
  static std::string shown_row() {
    auto* s = overlay()->get_selector().get();
    return s->get_menu()->get_items()->get(s->get_selected_index())->get_name();
  }

  // A game of NES by name, searched through its folders.
  static std::shared_ptr<Data::GameList::GameItem> find_game(Data::GameList::GameFolder& folder,
                                                             const std::string& name) {
    // Goes depth first in the order of the children and returns the first match, so a name used in
    // two folders gives the earlier game. Null means that no folder below holds it.
    for (const auto& child : folder.children()) {
      if (auto game = std::dynamic_pointer_cast<Data::GameList::GameItem>(child))
        if (game->get_name() == name) return game;
      if (auto inner = std::dynamic_pointer_cast<Data::GameList::GameFolder>(child))
        if (auto game = find_game(*inner, name)) return game;
    }
    return nullptr;
  }
  static std::shared_ptr<Data::GameList::GameItem> nes_game(const std::string& name) {
    // The platform must be loaded before this is called, since its root folder is used without a
    // null check.
    return find_game(*Data::platforms()->get_platform("nes")->get_root_folder(), name);
  }
};

}  // namespace

// Every context menu and the main menu, with their sub-menus: a game in a folder, a game at the
// root of its list (its folder is the root folder), a game folder, a platform shown inside a
// folder and one without, and the folder chain up to the top of the tree.
TEST_F(GameBrowserMenusTest, TheMenusReachableFromTheBrowser) {
  use_folder_tree();
  check([] {
    namespace C = Menus::Concrete;
    auto platforms = Data::platforms();
    auto nes = platforms->get_platform("nes");
    auto folders = platforms->get_platform_folder_data()->get_folders();
    // The fixture's tree is a single chain, Consoles holding Nintendo, so index 0 is enough at
    // both levels.
    auto consoles = folders->get(0);
    auto nintendo = consoles->get_folders()->get(0);
    auto tennis = nes_game("Tiny Tennis");
    auto ferry = nes_game("Star Ferry");
    ASSERT_NE(tennis, nullptr);
    ASSERT_NE(ferry, nullptr);
    // One string for all dumps makes a failure show the menus together. Two spaces mark a level,
    // and a row ending in ">" is followed by its sub-menu where the dump opens it; editors such as
    // Appearance appear as a row only.
    std::string all;
    all += dump_menu(*C::MainMenu::create());
    all += dump_menu(*C::GameMenu::create(tennis));
    all += dump_menu(*C::GameMenu::create(ferry));
    all += dump_menu(*C::GameFolderMenu::create(tennis->get_parent()));
    // Passing the folder adds the "Folder: Nintendo" row and, through it, the chain of parents.
    // The native platform below is given none, and its menu ends after Rescan.
    all += dump_menu(*C::PlatformMenu::create(nes, std::nullopt, nintendo));
    all += dump_menu(*C::PlatformMenu::create(platforms->get_native_platform()));
    all += dump_menu(*C::PlatformFolderMenu::create(nintendo));
    all += dump_menu(*C::PlatformFolderMenu::create(consoles));
    EXPECT_EQ(all,
              "Zorvane\n"
              "  Config >\n"
              "    Zorvane Configuration\n"
              "      Preferences >\n"
              "        Zorvane Preferences\n"
              "          Appearance >\n"
              "          Default Rom Path : \n"
              "          Cancel\n"
              "          Save\n"
              "      Platforms >\n"
              "  Data >\n"
              "    Zorvane Data Management\n"
              "      Platforms >\n"
              "      Programs >\n"
              "      Game Settings >\n"
              "  Scan PNDs\n"
              "  ---\n"
              "  Quit\n"
              "Game: Tiny Tennis\n"
              "  Settings >\n"
              "    Game Settings: Tiny Tennis\n"
              "      Program : Demo Emulator\n"
              "      Clockspeed : default\n"
              "      ---\n"
              "      Reset\n"
              "      Cancel\n"
              "      Save\n"
              "  Favorite: No\n"
              "  ---\n"
              "  Folder: Homebrew >\n"
              "    Game Folder: Homebrew\n"
              "      Rescan\n"
              "      ---\n"
              "      Platform: NES >\n"
              "        Platform: NES\n"
              "          Edit\n"
              "          Rescan\n"
              "  Program: Demo Emulator >\n"
              "  Platform: NES >\n"
              "    Platform: NES\n"
              "      Edit\n"
              "      Rescan\n"
              "Game: Star Ferry\n"
              "  Settings >\n"
              "    Game Settings: Star Ferry\n"
              "      Program : Demo Emulator\n"
              "      Clockspeed : default\n"
              "      ---\n"
              "      Reset\n"
              "      Cancel\n"
              "      Save\n"
              "  Favorite: No\n"
              "  ---\n"
              "  Folder: Root >\n"
              "    Game Folder: Root\n"
              "      Rescan\n"
              "      ---\n"
              "      Platform: NES >\n"
              "        Platform: NES\n"
              "          Edit\n"
              "          Rescan\n"
              "  Program: Demo Emulator >\n"
              "  Platform: NES >\n"
              "    Platform: NES\n"
              "      Edit\n"
              "      Rescan\n"
              "Game Folder: Homebrew\n"
              "  Rescan\n"
              "  ---\n"
              "  Platform: NES >\n"
              "    Platform: NES\n"
              "      Edit\n"
              "      Rescan\n"
              "Platform: NES\n"
              "  Edit\n"
              "  Rescan\n"
              "  ---\n"
              "  Folder: Nintendo >\n"
              "    Platform Folder: Nintendo\n"
              "      Edit\n"
              "      ---\n"
              "      Parent: Consoles >\n"
              "        Platform Folder: Consoles\n"
              "          Edit\n"
              "Platform: Pandora\n"
              "  Edit\n"
              "  Rescan\n"
              "Platform Folder: Nintendo\n"
              "  Edit\n"
              "  ---\n"
              "  Parent: Consoles >\n"
              "    Platform Folder: Consoles\n"
              "      Edit\n"
              "Platform Folder: Consoles\n"
              "  Edit\n");
  });
  run();
}

TEST_F(GameBrowserMenusTest, TheFavoriteToggleStaysInPlaceAndIsStoredAtOnce) {
  select("NES/");
  key(SDLK_RETURN, 13);
  select("Star Ferry");
  key(SDLK_SPACE, ' ');
  check([] {
    ASSERT_NE(overlay(), nullptr) << "Space opens the game's menu";
    EXPECT_EQ(shown_title(), "Game: Star Ferry");
    // The outline around header, box and status line, over the browser.
    const ScreenProbe::Rgb white{0xFF, 0xFF, 0xFF};
    // These are absolute screen positions, so a change to the layout of header, box or status line
    // has to be followed here.
    EXPECT_EQ(overlay()->get_top_left(), (MenuOverlay::Point{19, 14}));
    EXPECT_EQ(overlay()->get_bottom_right(), (MenuOverlay::Point{781, 471}));
    EXPECT_EQ(ScreenProbe::pixel(19, 14), white);
    EXPECT_EQ(ScreenProbe::pixel(781, 14), white);
    EXPECT_EQ(ScreenProbe::pixel(9, 471), white);
    EXPECT_EQ(ScreenProbe::pixel(781, 471), white);
    const int16_t box_x = static_cast<int16_t>(overlay()->get_selector()->get_xpos() - 20);
    EXPECT_EQ(ScreenProbe::pixel(box_x, 250), white) << "the box's left side";
    // Three pixels further left the colour differs, which shows that the white above is a line and
    // not a filled area.
    EXPECT_NE(ScreenProbe::pixel(box_x - 3, 250), white) << "the browser shows at the left";
  });
  session_.screenshot("GameBrowserMenus-game-menu");
  key(SDLK_DOWN);
  check([] { EXPECT_EQ(shown_row(), "Favorite: No"); });
  key(SDLK_RETURN, 13);
  check([this] {
    EXPECT_EQ(shown_index(), 1);
    EXPECT_EQ(shown_row(), "Favorite: Yes");
    // Read while the menu is still open: the toggle writes at once and does not wait for the
    // overlay to close. The second Return must take the game out again.
    EXPECT_NE(tree_.read_config_file("favorites").find("Star Ferry"), std::string::npos);
  });
  key(SDLK_RETURN, 13);
  check([this] {
    EXPECT_EQ(shown_index(), 1);
    EXPECT_EQ(shown_row(), "Favorite: No");
    EXPECT_EQ(tree_.read_config_file("favorites").find("Star Ferry"), std::string::npos);
  });
  key(SDLK_SPACE, ' ');
  check([] { EXPECT_EQ(overlay(), nullptr) << "Space closes the overlay"; });
  run();
}

TEST_F(GameBrowserMenusTest, PickingAnotherProgramInSettingsRebuildsTheGameMenuEvenOnCancel) {
  select("NES/");
  key(SDLK_RETURN, 13);
  select("Star Ferry");
  key(SDLK_SPACE, ' ');
  // Holds the old settings menu alive on purpose. Were it released, a new menu could be allocated
  // at the same address and the pointer comparison below would prove nothing.
  std::shared_ptr<Menus::Menu> first_settings;
  check([&first_settings] {
    auto& menu = dynamic_cast<Menus::Concrete::GameMenu&>(shown_menu());
    first_settings = menu.get_settings_menu();
    EXPECT_EQ(shown_row(), "Settings");
  });
  key(SDLK_RETURN, 13);
  check([] { EXPECT_EQ(shown_title(), "Game Settings: Star Ferry") << "opened in place"; });
  // The program row: its selector, the second program.
  key(SDLK_RETURN, 13);
  key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  check([] { EXPECT_EQ(shown_row(), "Program"); });
  // Escape cancels the settings, yet picking a program has already changed them, so the game's
  // menu must be made anew and not just shown again.
  key(SDLK_ESCAPE, 27);
  check([&first_settings] {
    EXPECT_EQ(shown_title(), "Game: Star Ferry");
    auto& menu = dynamic_cast<Menus::Concrete::GameMenu&>(shown_menu());
    EXPECT_NE(menu.get_settings_menu(), first_settings) << "rebuilt with new settings";
    EXPECT_EQ(shown_index(), 0);
    EXPECT_EQ(shown_row(), "Settings");
    // Takes the rebuilt menu as the reference for the second round, where no program is picked.
    first_settings = menu.get_settings_menu();
  });
  // Leaving without another program only replaces the settings menu.
  key(SDLK_RETURN, 13);
  key(SDLK_ESCAPE, 27);
  check([&first_settings, this] {
    auto& menu = dynamic_cast<Menus::Concrete::GameMenu&>(shown_menu());
    EXPECT_NE(menu.get_settings_menu(), first_settings);
    // Neither visit to the settings was saved, so no settings file may exist for the game.
    EXPECT_EQ(tree_.read_config_file("GameSettings/nes/Star Ferry (USA).nes"), "<missing>");
  });
  key(SDLK_ESCAPE, 27);
  run();
}

TEST_F(GameBrowserMenusTest, PeriodAndLeftCtrlOpenTheMainMenuWhoseQuitEndsTheBrowser) {
  key(SDLK_PERIOD, '.');
  check([] { EXPECT_EQ(shown_title(), "Zorvane"); });
  key(SDLK_ESCAPE, 27);
  check([] { EXPECT_EQ(overlay(), nullptr); });
  // The second way in has no character attached; the key itself opens the menu.
  key(SDLK_LCTRL);
  check([] { EXPECT_EQ(shown_title(), "Zorvane"); });
  key(SDLK_PAGEDOWN);
  check([] { EXPECT_EQ(shown_row(), "Quit"); });
  key(SDLK_RETURN, 13);
  // Quit has already ended the browser, so no further leaving is needed, and the state file is
  // checked after the run.
  run(false);
  EXPECT_NE(tree_.read_config_file("browser_state"), "<missing>") << "the normal shut-down";
}

TEST_F(GameBrowserMenusTest, SpaceOpensTheMenuOfWhatIsSelected) {
  use_folder_tree();
  key(SDLK_SPACE, ' ');
  check([] { EXPECT_EQ(shown_title(), "Platform Folder: Consoles"); });
  // The overlay has to close first: with it open, Return would accept the menu's Edit row and not
  // enter the folder.
  key(SDLK_SPACE, ' ');
  key(SDLK_RETURN, 13);
  select("Nintendo/");
  key(SDLK_RETURN, 13);
  // Inside a folder tree the platform is listed as "NES >"; in the flat list of the other tests it
  // is "NES/".
  select("NES >");
  key(SDLK_SPACE, ' ');
  check([] {
    EXPECT_EQ(shown_title(), "Platform: NES");
    // The four items are Edit, Rescan, the separator and the folder row. Opened without its
    // folder, the menu would have two.
    EXPECT_EQ(shown_menu().get_items()->size(), 4) << "with the folder's menu";
  });
  key(SDLK_SPACE, ' ');
  key(SDLK_RETURN, 13);
  select("Homebrew/");
  key(SDLK_SPACE, ' ');
  check([] { EXPECT_EQ(shown_title(), "Game Folder: Homebrew"); });
  key(SDLK_SPACE, ' ');
  run();
}

// "Programs Data" deletes at once; Escape hands the list back without the deleted program.
TEST_F(GameBrowserMenusTest, TheDataMenusProgramsEditorKeepsItsListOnEscape) {
  open_data_menu();
  select_row("Programs");
  key(SDLK_RETURN, 13);
  check([] {
    auto editor = list_editor();
    ASSERT_NE(editor, nullptr) << "the editor opens full screen";
    EXPECT_EQ(editor->get_header()->get_center().value_or(""), "Programs Data");
    EXPECT_EQ(editor_entries(), (std::vector<std::string>{"Demo Emulator", "Other Emulator"}));
  });
  // Delete on the second entry, then the confirmation.
  key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  // Three rows down in the pop-up is Delete, as with entry_action(3).
  for (int i = 0; i < 3; ++i) key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  // Seven Downs take the confirmation to the answer that goes through with the deletion; the
  // shortened list afterwards proves it was reached.
  for (int i = 0; i < 7; ++i) key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  check([] { EXPECT_EQ(editor_entries(), (std::vector<std::string>{"Demo Emulator"})); });
  key(SDLK_ESCAPE, 27);
  check([this] {
    EXPECT_EQ(list_editor(), nullptr);
    EXPECT_EQ(shown_title(), "Zorvane Data Management");
    EXPECT_EQ(shown_row(), "Programs");
    // The menu row keeps its own copy of the list's state, so it must lose the program as well.
    // Otherwise reopening the editor would offer one whose file is gone.
    auto field = std::dynamic_pointer_cast<Editors::ProgramDataListField>(
        shown_menu().get_items()->get(shown_index()));
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->get_value()->size(), 1);
    EXPECT_EQ(field->get_value()->get(0)->get_id(), "demo-emulator");
    EXPECT_EQ(tree_.read_config_file("Program/other-emulator"), "<missing>");
    EXPECT_NE(tree_.read_config_file("Program/demo-emulator"), "<missing>");
  });
  key(SDLK_SPACE, ' ');
  run();
}

TEST_F(GameBrowserMenusTest, GameSettingsWithNoneStoredSaySoAndOpenNothing) {
  open_data_menu();
  select_row("Game Settings");
  key(SDLK_RETURN, 13);
  // The fixture writes no game settings, so there is nothing to edit: the menu stays where it is
  // and the reason goes to its status line.
  check([] {
    EXPECT_EQ(list_editor(), nullptr);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(shown_row(), "Game Settings");
    EXPECT_EQ(overlay()->get_status()->get_message().value_or(""), "No game settings found.");
  });
  key(SDLK_SPACE, ' ');
  run();
}

// A new top-level folder (named, with one platform) is stored as soon as the folder editor is
// saved, and the configuration menu keeps "Platforms" selected.
TEST_F(GameBrowserMenusTest, AFolderAddedInTheConfigurationMenuIsStoredAtOnce) {
  use_folder_tree();
  open_folder_editor();
  entry_action(2);  // Insert Below: the new folder's menu opens at once
  // The name row is selected first: Return opens it, and a second Return accepts the typed text.
  key(SDLK_RETURN, 13);
  type("Handhelds");
  key(SDLK_RETURN, 13);
  // Its platforms: "Existing", the first platform offered.
  key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);
  // Saves the inner list of platforms, which returns to the new folder's menu. That menu has its
  // own Save, reached with Page Down below.
  save_list_editor();
  key(SDLK_PAGEDOWN);
  key(SDLK_RETURN, 13);
  std::string stored_before;
  check([this, &stored_before] {
    EXPECT_EQ(editor_entries(), (std::vector<std::string>{"Consoles", "Handhelds"}));
    stored_before = tree_.read_config_file("platform_folders");
    // Saving the folder's menu only puts the folder into the editor's list. The file is written
    // when the outer editor is saved, so leaving the editor here would still drop the folder.
    EXPECT_EQ(stored_before.find("Handhelds"), std::string::npos) << "not before the editor saves";
  });
  save_list_editor();
  check([this] {
    EXPECT_EQ(list_editor(), nullptr);
    EXPECT_EQ(shown_title(), "Zorvane Configuration");
    // Preferences is row 0 and Platforms row 1. The menu must come back to the row it was left
    // from, not to its top.
    EXPECT_EQ(shown_index(), 1);
    EXPECT_EQ(shown_row(), "Platforms");
    EXPECT_EQ(top_folder_names(), (std::vector<std::string>{"Consoles", "Handhelds"}));
    const std::string stored = tree_.read_config_file("platform_folders");
    EXPECT_NE(stored.find("- name: Handhelds"), std::string::npos) << stored;
  });
  key(SDLK_SPACE, ' ');
  run();
}

TEST_F(GameBrowserMenusTest, CancellingTheFolderEditorWritesNothing) {
  use_folder_tree();
  // Taken after the tree is written and before any key, so the comparison at the end is against
  // the exact text the editor started from.
  const std::string stored = tree_.read_config_file("platform_folders");
  open_folder_editor();
  entry_action(3);  // Delete, asked nothing
  check([] { EXPECT_EQ(editor_entries(), std::vector<std::string>{}); });
  key(SDLK_ESCAPE, 27);
  check([this, &stored] {
    EXPECT_EQ(list_editor(), nullptr);
    EXPECT_EQ(shown_row(), "Platforms");
    EXPECT_EQ(tree_.read_config_file("platform_folders"), stored);
    // The deletion touched the editor's own list; after Escape the tree in memory has to be as
    // untouched as the file.
    EXPECT_EQ(top_folder_names(), (std::vector<std::string>{"Consoles"}));
  });
  key(SDLK_SPACE, ' ');
  run();
}

// A folder where the tree's file belongs makes the save fail: the error shows, and the tree in
// memory is the stored one again, so the browser shows no unsaved folders.
TEST_F(GameBrowserMenusTest, AFailedFolderSavePutsTheTreeBack) {
  use_folder_tree();
  check([this] {
    ASSERT_EQ(top_folder_names(), (std::vector<std::string>{"Consoles"})) << "loaded";
    const std::string file = tree_.config_dir() + "/platform_folders";
    // Done after the tree has been loaded, so that the editor starts from good data and the save
    // is what fails. The file written inside keeps the folder non-empty, which also defeats a
    // plain remove.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    tree_.write_config_file("platform_folders/keep", "");
  });
  open_folder_editor();
  entry_action(3);  // Delete
  save_list_editor();
  check([] {
    EXPECT_EQ(list_editor(), nullptr);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(shown_title(), "Zorvane Configuration");
    // A missing error and an empty one both count as failure here, since the user would see
    // nothing in either case.
    EXPECT_FALSE(overlay()->get_status()->get_error().value_or("").empty());
    // The emptied list had been saved into memory before the write failed. Without putting the
    // tree back, the browser would show no folders although the file system never accepted that.
    EXPECT_EQ(top_folder_names(), (std::vector<std::string>{"Consoles"}));
  });
  key(SDLK_SPACE, ' ');
  run();
}

// Every platform, the native one included, in the provider's order; Escape returns as saved.
TEST_F(GameBrowserMenusTest, TheDataMenusPlatformsEditorListsEveryPlatform) {
  open_data_menu();
  select_row("Platforms");
  key(SDLK_RETURN, 13);
  // Filled and compared inside the check, because the platforms are read from the running
  // browser's provider.
  std::vector<std::string> expected;
  check([&expected] {
    auto editor = list_editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->get_header()->get_center().value_or(""), "Platforms Data");
    for (const auto& platform : Data::platforms()->get_all_platforms().to_vector())
      expected.push_back(platform->get_name().value_or(""));
    // NES, SNES and the native Pandora. The fixed number keeps the comparison from passing with
    // two lists that lack the same platform.
    EXPECT_EQ(expected.size(), 3u);
    EXPECT_EQ(editor_entries(), expected);
  });
  key(SDLK_ESCAPE, 27);
  check([] {
    EXPECT_EQ(list_editor(), nullptr);
    EXPECT_EQ(shown_row(), "Platforms");
  });
  key(SDLK_SPACE, ' ');
  run();
}

// Saving a platform rescans it, and the browser's status line follows the scan while the
// platform's menu covers the browser: the menu screen shows none of it, during the scan or after.
TEST_F(GameBrowserMenusTest, APlatformSavedInTheDataMenusLeavesNothingOfTheBrowserOnScreen) {
  open_data_menu();
  select_row("Platforms");
  key(SDLK_RETURN, 13);
  entry_action(0);  // Edit NES
  select_screen_row("Save");
  // Stays at -1 if the scan never reports while the menu is up, so a missed signal fails the
  // comparison with 0 and cannot pass for a clean screen.
  int during_scan = -1;
  std::string title;
  sigc::connection rescanned;
  check([&] {
    ASSERT_NE(menu_screen(), nullptr);
    // After the browser's own handlers, before the menu closes.
    rescanned = Data::platforms()->signal_platform_rescanned().connect(
        [&](const std::shared_ptr<Platform>&) {
          // A rescan reported with no menu on screen would measure something else, so it is left
          // out.
          if (!menu_screen()) return;
          title = menu_screen()->get_header()->get_center().value_or("");
          during_scan = bytes_not_drawn_by_current_screen();
        });
  });
  key(SDLK_RETURN, 13);
  check([&] {
    // The handler refers to local variables of this test, so it must be gone before they are.
    rescanned.disconnect();
    EXPECT_EQ(title, "Edit Platform");
    // Guards the measurement: had the browser not followed the scan, there would have been nothing
    // to leak onto the menu and the 0 below would mean little.
    EXPECT_EQ(browser_->get_status_line().get_left().value_or(""), "Scanning")
        << "the browser followed the scan";
    EXPECT_EQ(during_scan, 0) << "bytes on the menu screen that its own drawing does not make";
    ASSERT_NE(list_editor(), nullptr) << "back in the platforms editor";
    // Measured a second time because a late redraw of the status line could spoil the editor that
    // came back after the menu closed.
    EXPECT_EQ(bytes_not_drawn_by_current_screen(), 0);
  });
  key(SDLK_ESCAPE, 27);
  key(SDLK_SPACE, ' ');
  run();
}

// The browser as above, with the package of an application no program is stored for, so that a
// new platform's Programs row makes its program.
class GameBrowserNewPlatformTest : public GameBrowserMenusTest {
 protected:
  // The base class has already started with no packages; this replaces that empty set. Its
  // category, Emulator, keeps the application out of the games but lets a platform pick it as a
  // program.
  GameBrowserNewPlatformTest() {
    library_.set_pnds(
        {{"emu-pnd",
          "emu.pnd",
          {{"pocket-emulator", std::string("Pocket Emulator"), {}, std::string("Emulator")}}}});
  }
  static std::string default_program_row() {
    auto* screen = menu_screen();
    // The bracketed texts keep a missing screen or row apart from an empty string, which is a real
    // result: a new platform has no default program yet.
    if (!screen) return "<no menu screen>";
    auto field = screen->get_selector()->get_menu()->get_field("default_program");
    return field ? field->get_value_text() : "<no row>";
  }
};

// A platform made in Data > Platforms with one program saves at once: that program is its
// default, shown in the Default Program row the user never touched.
TEST_F(GameBrowserNewPlatformTest, ANewPlatformWithOneProgramSavesWithItAsTheDefault) {
  // A game must lie in the folder chosen later, and the folder itself exists only because this
  // file is written into it.
  tree_.write_config_file("roms/gb/Pocket Ferry.gb", "");
  open_data_menu();
  select_row("Platforms");
  key(SDLK_RETURN, 13);
  entry_action(2);  // Insert Below: the new platform's menu opens at once
  check([] {
    ASSERT_NE(menu_screen(), nullptr);
    EXPECT_EQ(default_program_row(), "");
  });
  select_screen_row("Name");
  key(SDLK_RETURN, 13);
  type("Game Boy");
  key(SDLK_RETURN, 13);
  // The folder chooser has tests of its own.
  check([this] {
    // The row is looked up by its field name and not by its label. Setting the value directly
    // skips the chooser, while the later save still goes through the menu.
    auto field = std::dynamic_pointer_cast<Menus::Fields::FolderField>(
        menu_screen()->get_selector()->get_menu()->get_field("rom_folder_root"));
    ASSERT_NE(field, nullptr);
    field->set_value(tree_.config_dir() + "/roms/gb");
  });
  select_screen_row("Rom File Extensions");
  key(SDLK_RETURN, 13);
  type("gb");
  key(SDLK_RETURN, 13);
  // Programs: the empty list's insert row, the application in its category, then the
  // program's own menu.
  select_screen_row("Programs");
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);
  key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  check([] {
    ASSERT_NE(menu_screen(), nullptr);
    EXPECT_EQ(menu_screen()->get_header()->get_center().value_or(""), "Edit Program");
  });
  // Two saves follow each other: this one stores the new program and returns to the list, and
  // save_list_editor() then hands that list to the platform's menu.
  select_screen_row("Save");
  key(SDLK_RETURN, 13);
  save_list_editor();
  // The row is filled as soon as the list comes back, before the platform is saved; the save
  // depends on it having a value.
  check([] { EXPECT_EQ(default_program_row(), "Pocket Emulator"); });
  select_screen_row("Save");
  key(SDLK_RETURN, 13);
  check([this] {
    EXPECT_EQ(menu_screen(), nullptr) << "the platform's menu closed on its save";
    // The id is the name in small letters without its space: "Game Boy" gives gameboy. No default
    // program is written, so the default checked below has to be worked out from the single entry
    // under programs.
    EXPECT_EQ(tree_.read_config_file("Platform/gameboy"),
              "name: Game Boy\n"
              "platform-type: rom\n"
              "rom-folder-root: " +
                  tree_.config_dir() +
                  "/roms/gb\n"
                  "rom-file-extensions: gb\n"
                  "programs:\n"
                  "- pocket-emulator\n"
                  "program-settings: {}\n"
                  "\n");
    auto platform = Data::platforms()->get_platform("gameboy");
    // Each pointer is asserted before it is used, so a failed save ends this step with a message
    // and not with a crash.
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->get_default_program(), nullptr);
    EXPECT_EQ(platform->get_default_program()->get_name(), "Pocket Emulator");
  });
  key(SDLK_ESCAPE, 27);
  key(SDLK_SPACE, ' ');
  run();
}

// The appearance editor is a menu like the others: Escape goes back to the preferences, and
// the browser, left afterwards, stores its positions.
TEST_F(GameBrowserMenusTest, EscapeInTheAppearanceEditorGoesBackToThePreferences) {
  open_appearance_editor_in_a_platform();
  check([] {
    ASSERT_NE(menu_screen(), nullptr) << "the appearance editor opens full screen";
    EXPECT_EQ(menu_screen()->get_header()->get_center().value_or(""), "Game Browser Appearance");
  });
  key(SDLK_ESCAPE, 27);
  check([] {
    EXPECT_EQ(menu_screen(), nullptr);
    // One Escape closes one level: the overlay is back at the preferences with its row still
    // selected, and not at the main menu or the browser.
    EXPECT_EQ(shown_title(), "Zorvane Preferences");
    EXPECT_EQ(shown_row(), "Appearance");
  });
  key(SDLK_SPACE, ' ');
  check([] { EXPECT_EQ(overlay(), nullptr); });
  run();
  // Checked after the run, because the positions are written when the browser is left and not when
  // the editor closes.
  EXPECT_NE(tree_.read_config_file("browser_state"), "<missing>");
}

// Closing the window from inside the appearance editor ends the program the normal way.
TEST_F(GameBrowserMenusTest, ClosingTheWindowInTheAppearanceEditorStoresThePositions) {
  open_appearance_editor_in_a_platform();
  check([] { ASSERT_NE(menu_screen(), nullptr); });
  // The window closes with the editor still open over the overlay and the browser. Each of them
  // has to give way for the state to be stored, and no Escape or Quit is sent to help.
  session_.close_window();
  run(false);
  EXPECT_NE(tree_.read_config_file("browser_state"), "<missing>") << "the normal shut-down";
}
