/*
 * Exercises the platform edit menu from its rows to the stored file. Each test opens an ObjectMenu
 * on a platform, changes field values directly without keys, and then saves or cancels. A save
 * checks the name and required rows, writes the platform under the id derived from its name and
 * scans its ROM folder; a refused save is followed by cancel(), which has to leave the platform as
 * it was. Messages and errors of the menus are gathered in the fixture, and the configuration
 * files are compared as text.
 */
#include <gtest/gtest.h>

#include <giomm/init.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Provider.h"
#include "Editors/PlatformEditor.h"
#include "Editors/PlatformProgramSettingsMapField.h"
#include "Editors/ProgramSelectionField.h"
#include "Menus/Fields/FolderField.h"
#include "Menus/Fields/ListField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/MenuDump.h"
#include "testsupport/PlatformsFixture.h"

using TestSupport::dump_menu;

namespace {

using ProgramList = Quillory::Gee::ArrayList<std::shared_ptr<Program>>;

// The app_id is what a stored platform uses to refer to the program; the name is what the menu
// rows show.
std::shared_ptr<Program> program(const std::string& name, const std::string& app_id) {
  auto program = std::make_shared<Program>();
  program->set_name(name);
  program->set_app_id(app_id);
  return program;
}

// Finds a field by id and casts it to the wanted type. The items are made first, so a new menu can
// be passed in. An unknown id or a wrong type is reported but does not stop the test, and null is
// returned, so a caller that goes on using the field should assert it.
template <class F>
std::shared_ptr<F> field_of(Menus::Menu& menu, const std::string& id) {
  menu.ensure_items();
  auto field = std::dynamic_pointer_cast<F>(menu.get_field(id));
  EXPECT_TRUE(field) << "no field " << id;
  return field;
}

// A platform "Super NES" with two programs, the second its default, stored with a ROM folder
// that holds one subfolder; and "Mega Drive" with one program.
class PlatformMenuTest : public TestSupport::PlatformsFixture {
 protected:
  void SetUp() override {
    Gio::init();
    PlatformsFixture::SetUp();
    roms_ = config_->file("roms/snes");
    // Writing an empty file is enough to bring the folder "rpg" into being below the ROM root,
    // which gives the scan a subfolder to visit.
    config_->write("roms/snes/rpg/chrono.smc", "");
    snes_ = new_platform("Super NES");
    snes_->set_rom_folder_root(roms_);
    snes_->set_rom_file_extensions(std::string("smc, sfc"));
    snes_->get_programs()->add(snes9x_);
    snes_->get_programs()->add(pocketsnes_);
    // The default is deliberately the second program, so it can be told apart from a mere first
    // choice.
    snes_->set_default_program(pocketsnes_);
    save(snes_);
    megadrive_ = new_platform("Mega Drive");
    megadrive_->set_rom_folder_root(config_->file("roms/md"));
    megadrive_->set_rom_file_extensions(std::string("md"));
    megadrive_->get_programs()->add(picodrive_);
    // Mega Drive is stored as well, so that its id, megadrive, is taken when another platform
    // tries to use it.
    save(megadrive_);
  }
  // The id is generated from the current name and dereferenced unchecked, so the name has to be
  // set before this call.
  void save(const std::shared_ptr<Platform>& platform) {
    std::string error;
    ASSERT_TRUE(provider_->save_platform(platform, *platform->generate_id(), &error)) << error;
  }
  std::shared_ptr<Menus::ObjectMenu> menu_of(const std::shared_ptr<Platform>& platform) {
    auto menu = std::make_shared<Menus::ObjectMenu>("Edit Platform", std::nullopt, platform);
    // Both handlers write to vectors of the fixture, which outlives the menus made inside a test.
    // Entries of several menus in one test add up, as nothing clears them.
    menu->signal_message().connect([this](const std::string& text) { messages_.push_back(text); });
    menu->signal_error().connect([this](const std::string& text) { errors_.push_back(text); });
    return menu;
  }

  HarnessScreen screen_;
  std::string roms_;
  // The programs are made with the fixture object, before SetUp() adds them to the platforms.
  // Tests compare them by pointer.
  std::shared_ptr<Program> snes9x_ = program("Snes9x", "snes9x");
  std::shared_ptr<Program> pocketsnes_ = program("PocketSNES", "pocketsnes");
  std::shared_ptr<Program> picodrive_ = program("PicoDrive", "picodrive");
  std::shared_ptr<Platform> snes_;
  std::shared_ptr<Platform> megadrive_;
  std::vector<std::string> messages_;
  std::vector<std::string> errors_;
};

TEST_F(PlatformMenuTest, MenuShowsTheRowsInOrder) {
  auto menu = menu_of(snes_);
  // The ROM folder row shows only the last part of the path, "snes" for roms/snes.
  EXPECT_EQ(dump_menu(*menu),
            "Edit Platform\n"
            "  Name : Super NES\n"
            "  Rom Folder Root : snes\n"
            "  Rom File Extensions : smc, sfc\n"
            "  Programs >\n"
            "  Default Program : PocketSNES\n"
            "  Program Settings >\n"
            "  Cancel\n"
            "  Save\n");
}

TEST_F(PlatformMenuTest, TheRomFolderChooserOfANewPlatformStartsAtTheDefaultRomPath) {
  // The preference is set before the menu is made and its field fetched.
  Data::preferences()->set_default_rom_path(config_->file("roms"));
  auto fresh = menu_of(new_platform("Game Boy"));
  auto field = field_of<Menus::Fields::FolderField>(*fresh, "rom_folder_root");
  ASSERT_TRUE(field);
  // The default path is merely where the chooser starts; it must not count as a chosen folder.
  EXPECT_FALSE(field->has_value());
  EXPECT_EQ(field->get_start_path(), std::optional<std::string>(config_->file("roms")));

  // Without a default the chooser starts at the top of the file system, as before.
  Data::preferences()->set_default_rom_path(std::nullopt);
  auto other = menu_of(new_platform("Lynx"));
  EXPECT_EQ(field_of<Menus::Fields::FolderField>(*other, "rom_folder_root")->get_start_path(),
            std::nullopt);
}

TEST_F(PlatformMenuTest, ARequiredRowLeftEmptyRefusesTheSave) {
  const char* ids[] = {"name", "rom_file_extensions"};
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    // Each round opens a new menu on the same platform, so the cancel() at its end has to bring
    // back the name and extensions for the next one.
    auto menu = menu_of(megadrive_);
    field_of<Menus::Fields::StringField>(*menu, id)->set_value(std::string());
    EXPECT_FALSE(menu->save());
    menu->cancel();
    EXPECT_EQ(megadrive_->get_name(), "Mega Drive");
    EXPECT_EQ(megadrive_->get_rom_file_extensions(), "md");
  }
}

TEST_F(PlatformMenuTest, SavingARenameStoresTheFileUnderTheNewIdAndScansTheFolder) {
  auto menu = menu_of(snes_);
  // "SNES" gives the id snes in place of supernes, so the save has to write a new file and remove
  // the old one.
  field_of<Menus::Fields::StringField>(*menu, "name")->set_value(std::string("SNES"));
  field_of<Menus::Fields::StringField>(*menu, "rom_file_extensions")->set_value(std::string("smc"));
  ASSERT_TRUE(menu->save()) << (errors_.empty() ? "" : errors_.back());
  EXPECT_FALSE(config_->exists("Platform/supernes"));
  // The whole file is compared, which fixes the order of the keys too. Programs and the default
  // program are stored as app ids, and an empty settings map is written as {}.
  EXPECT_EQ(config_->read("Platform/snes"),
            "name: SNES\n"
            "platform-type: rom\n"
            "rom-folder-root: " +
                roms_ +
                "\n"
                "rom-file-extensions: smc\n"
                "programs:\n"
                "- snes9x\n"
                "- pocketsnes\n"
                "program-settings: {}\n"
                "default-program: pocketsnes\n"
                "\n");
  // The root folder is visited first, under its empty unique name.
  EXPECT_EQ(messages_,
            (std::vector<std::string>{"Scanning folder ''...", "Scanning folder 'rpg'..."}));
  // After the restart the platform is looked up anew, so the default program has to be found again
  // from its stored app id.
  restart();
  auto read = provider_->get_platform("snes");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->get_default_program()->get_app_id(), "pocketsnes");
}

// Made in the Data menu while a folder exists, the platform is reachable from the browser at once.
TEST_F(PlatformMenuTest, ANewPlatformSavedFromItsMenuStandsFirstInTheFirstFolder) {
  auto tree = provider_->get_platform_folder_data();
  auto consoles = Data::Platforms::PlatformFolder::create_root(std::string("Consoles"));
  consoles->get_platforms()->add(Data::Platforms::PlatformNode::create(snes_, consoles));
  tree->get_folders()->add(consoles);
  // The tree with its one folder is stored before the new platform is made, so there is a first
  // folder for the menu's save to put it in.
  ASSERT_TRUE(provider_->save_platform_folder_data());
  auto arcade = new_platform("Arcade");
  arcade->set_rom_folder_root(config_->file("roms/arcade"));
  arcade->set_rom_file_extensions(std::string("zip"));
  arcade->get_programs()->add(picodrive_);
  arcade->set_default_program(picodrive_);
  auto menu = menu_of(arcade);
  ASSERT_TRUE(menu->save()) << (errors_.empty() ? "" : errors_.back());
  EXPECT_EQ(arcade->get_id(), std::string("arcade"));
  // The searched text covers the folder's whole beginning: arcade has to stand directly under
  // "platforms:", ahead of supernes, which was there before.
  EXPECT_NE(config_->read("platform_folders").find("  platforms:\n  - arcade\n  - supernes\n"),
            std::string::npos)
      << config_->read("platform_folders");
  restart();
  std::vector<std::string> names;
  for (const auto& platform :
       provider_->get_platform_folder_data()->get_all_platforms(nullptr).to_vector())
    names.push_back(platform->get_name().value_or(""));
  // Mega Drive is stored but stands in no folder, so it is absent. Pandora is listed even though
  // the test puts it in no folder.
  EXPECT_EQ(names, (std::vector<std::string>{"Arcade", "Pandora", "Super NES"}));
}

TEST_F(PlatformMenuTest, ANameTakenByAnotherPlatformIsTheMenuErrorAndCancelPutsItBack) {
  auto menu = menu_of(snes_);
  // The names differ, but the ids do not: the hyphen is dropped as the space is, and both
  // "Mega-Drive" and "Mega Drive" become megadrive.
  field_of<Menus::Fields::StringField>(*menu, "name")->set_value(std::string("Mega-Drive"));
  EXPECT_FALSE(menu->save());
  EXPECT_EQ(errors_, (std::vector<std::string>{"Conflict with existing platform (id megadrive)"}));
  menu->cancel();
  EXPECT_EQ(snes_->get_name(), "Super NES");
  EXPECT_TRUE(config_->exists("Platform/supernes"));
  // The refused save must not have replaced the platform that owns the id; the same object is
  // still found under it.
  EXPECT_EQ(provider_->get_platform("megadrive"), megadrive_);
}

TEST_F(PlatformMenuTest, TheProgramsRowFeedsTheDefaultProgramAndSettingsRows) {
  auto menu = menu_of(snes_);
  auto programs = field_of<Editors::PlatformEditor::ProgramsField>(*menu, "programs");
  auto default_program = field_of<Editors::ProgramSelectionField>(*menu, "default_program");
  auto settings = field_of<Editors::PlatformProgramSettingsMapField>(*menu, "program_settings");
  ASSERT_TRUE(programs && default_program && settings);
  // Removing PocketSNES takes away the current default, so the default program row has to react
  // immediately, before any save.
  programs->set_value(std::make_shared<ProgramList>(std::vector{snes9x_}));
  ASSERT_EQ(default_program->get_programs()->size(), 1);
  EXPECT_EQ(default_program->get_programs()->get(0), snes9x_);
  EXPECT_EQ(default_program->get_selected_program(), snes9x_)
      << "PocketSNES is gone from the choice; the only program left is the default";
  ASSERT_TRUE(menu->save()) << (errors_.empty() ? "" : errors_.back());
  // The file has no default-program line although Snes9x is selected. With PocketSNES, the second
  // of two programs, the rename test does expect that line.
  EXPECT_EQ(config_->read("Platform/supernes"),
            "name: Super NES\n"
            "platform-type: rom\n"
            "rom-folder-root: " +
                roms_ +
                "\n"
                "rom-file-extensions: smc, sfc\n"
                "programs:\n"
                "- snes9x\n"
                "program-settings: {}\n"
                "\n");
}

// A new platform's Default Program row follows its Programs row: a list of one program chooses
// that one, a longer list keeps the choice while its program is still there.
TEST_F(PlatformMenuTest, TheOnlyProgramOfTheListIsTheDefaultProgram) {
  using Lists = std::vector<std::vector<std::shared_ptr<Program>>>;
  // Each case is a series of lists set one after another, because the outcome depends on what came
  // before. The two Super NES programs set at once choose nothing, yet the same pair set after
  // Snes9x alone keeps Snes9x.
  const struct {
    const char* name;
    Lists lists;
    std::shared_ptr<Program> chosen;
  } cases[] = {
      {"one program", {{picodrive_}}, picodrive_},
      {"two programs", {{snes9x_, pocketsnes_}}, nullptr},
      {"one, then a second added", {{snes9x_}, {snes9x_, pocketsnes_}}, snes9x_},
      {"two, then the first removed", {{snes9x_, pocketsnes_}, {pocketsnes_}}, pocketsnes_},
      {"one, then none", {{picodrive_}, {}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new platform each time, so no case starts with a choice left by the one before.
    auto menu = menu_of(new_platform("Game Boy"));
    auto programs = field_of<Editors::PlatformEditor::ProgramsField>(*menu, "programs");
    auto default_program = field_of<Editors::ProgramSelectionField>(*menu, "default_program");
    ASSERT_TRUE(programs && default_program);
    EXPECT_FALSE(default_program->get_selected_program()) << "nothing chosen at first";
    for (const auto& list : c.lists) programs->set_value(std::make_shared<ProgramList>(list));
    EXPECT_EQ(default_program->get_selected_program(), c.chosen);
    // With nothing chosen the row's text is empty, the same as for a row never touched.
    EXPECT_EQ(default_program->get_value_text(), c.chosen ? c.chosen->get_name() : "");
    menu->cancel();
  }
}

TEST_F(PlatformMenuTest, ProgramSettingsAreEditedOnACopyUntilTheSave) {
  auto menu = menu_of(snes_);
  auto settings = field_of<Editors::PlatformProgramSettingsMapField>(*menu, "program_settings");
  ASSERT_TRUE(settings);
  auto entry = Data::Programs::ProgramDefaultSettings::create();
  entry->set_clockspeed(600);
  // The entry goes into the field's own map, under the program's app id. The platform's map must
  // not show it yet, which the next check confirms.
  settings->get_value()->set("snes9x", entry);
  EXPECT_FALSE(snes_->get_program_settings()->lookup("snes9x"));
  // The map was altered in place, so it is passed through the field's setter before the save.
  settings->set_value(settings->get_value());
  ASSERT_TRUE(menu->save()) << (errors_.empty() ? "" : errors_.back());
  EXPECT_NE(config_->read("Platform/supernes").find("program-settings:\n  snes9x:\n"),
            std::string::npos)
      << config_->read("Platform/supernes");
}

// A name whose id cannot become a file name says why instead of failing on the file.
TEST_F(PlatformMenuTest, ANameTooLongForAFileNameIsTheMenuErrorAndNothingIsWritten) {
  auto menu = menu_of(snes_);
  // The name is a run of one lower-case letter, so the id equals the name and can be quoted in the
  // expected message. At 300 bytes it is over the limit of 243.
  const std::string name(300, 'l');
  field_of<Menus::Fields::StringField>(*menu, "name")->set_value(name);
  EXPECT_FALSE(menu->save());
  EXPECT_EQ(
      errors_,
      (std::vector<std::string>{"Entity could not be saved: Entity ID too long for a file name: '" +
                                name + "' (at most 243 bytes)"}));
  menu->cancel();
  // Name, file and lookup under the old id all have to be intact, so the length must be refused
  // before the old file is removed.
  EXPECT_EQ(snes_->get_name(), "Super NES");
  EXPECT_TRUE(config_->exists("Platform/supernes"));
  EXPECT_EQ(provider_->get_platform("supernes"), snes_);
}

}  // namespace
