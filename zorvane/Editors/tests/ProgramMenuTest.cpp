/*
 * Edits programs through the menu built from their properties, with a package cache written to a
 * temporary config folder. Setting the application id is the central step: it looks up the
 * application and updates the name, command and package rows. Saving then checks the id against
 * the stored programs and writes a file named after it. Tests that need other packages rewrite the
 * cache and shut the provider down before they build a menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Data/Options/OptionSet.h"
#include "Data/Packages/PndData.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Provider.h"
#include "Editors/CustomCommandField.h"
#include "Editors/ProgramAppIdField.h"
#include "Editors/ProgramOptionsListField.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/ListEditorParts/ListEditorCore.h"
#include "Menus/Concrete/tests/SettingsFixture.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/MenuSelector.h"
#include "Menus/ObjectMenu.h"
#include "testsupport/ConfigFolder.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/MenuDump.h"
#include "testsupport/MenuScript.h"

namespace {

// Two packages whose applications share a title, and one with exec arguments.
const char* const kCache =
    "- pnd_id: emu-one\n"
    "  filename: emu-one.pnd\n"
    "  path: /media/card/\n"
    "  apps:\n"
    "  - id: emu\n"
    "    title: Emulator\n"
    "    clockspeed: 600\n"
    "- pnd_id: emu-two\n"
    "  filename: emu-two.pnd\n"
    "  path: /media/card/\n"
    "  apps:\n"
    "  - id: emu.two\n"
    "    title: Emulator\n"
    "    exec-arguments: -fast\n"
    "    clockspeed: 700\n";

class ProgramMenuTest : public testing::Test {
 protected:
  // The members already exist when this runs, so the catalogue must not be read before this point
  // if it is to hold these two packages.
  void SetUp() override { config_.write("pnd_cache", kCache); }

  // Builds the items first, since a field can only be found once its row exists. A missing field,
  // or one of another type, fails the test but still returns null, because EXPECT does not stop;
  // callers that go on using the result should assert it.
  template <class F>
  static std::shared_ptr<F> field_of(Menus::Menu& menu, const std::string& id) {
    menu.ensure_items();
    auto field = std::dynamic_pointer_cast<F>(menu.get_field(id));
    EXPECT_TRUE(field) << "no field " << id;
    return field;
  }
  // The entries of the list editor on screen and the rows under them.
  std::string editor_rows() const {
    auto editor = std::dynamic_pointer_cast<Layers::Controls::ListEditorParts::ListEditorCore>(
        screen_.helper().peek_screen_layer());
    if (!editor) return "<no editor>";
    std::string text;
    for (const auto& item : *editor->get_items()) text += item->get_name() + "\n";
    text += "--\n" + TestSupport::dump_menu(*editor->get_menu_selector()->get_menu(), false);
    return text;
  }

  // Each call makes a new menu over the same program, so a test can save through one menu and edit
  // again through the next.
  std::shared_ptr<Menus::ObjectMenu> menu_for(const std::shared_ptr<Program>& program) {
    return std::make_shared<Menus::ObjectMenu>("Edit Program", std::nullopt, program);
  }

  HarnessScreen screen_;
  TestSupport::ConfigFolder config_;
  SettingsFixture fx_;
};

TEST_F(ProgramMenuTest, DumpShowsEveryRowAndTheOptionsEditor) {
  auto menu = menu_for(fx_.emu);
  EXPECT_EQ(TestSupport::dump_menu(*menu),
            "Edit Program\n"
            "  Name : Emu\n"
            "  App Id Type : exact\n"
            "  App Id : emu\n"
            "  Package : /media/card/emu-one.pnd (disabled)\n"
            "  Expected Exit Code : 0\n"
            "  Command : \n"
            "  Options >\n"
            "  Default Settings : ...\n"
            "  Cancel\n"
            "  Save\n");
  auto options = field_of<Editors::ProgramOptionsListField>(*menu, "options");
  ASSERT_TRUE(options);
  auto selector = std::make_shared<Menus::MenuSelector>("selector", 100, 40, menu, 400, 40, 40);
  TestSupport::MenuScript script(screen_.helper());
  // Runs while the options editor is open. The entries come from the option set in the settings
  // fixture, and the Escape queued below closes the editor again, which must leave the field
  // without changes.
  script.check([&] {
    EXPECT_EQ(editor_rows(),
              "Fullscreen\nFilter\nVideo\n--\n"
              "\n"
              "  Cancel\n"
              "  Save\n");
  });
  script.key(SDLK_ESCAPE, 27);
  script.run([&] { options->activate(*selector); });
  EXPECT_FALSE(options->has_changes());
}

// What the application id row does to the other rows, by the type it is matched with.
TEST_F(ProgramMenuTest, AppIdChangesReachTheOtherRows) {
  // An exact match takes the title of the application even over the stored "Mine", while a prefix
  // match fills in only a missing name. An id that matches nothing keeps the name and empties the
  // other two rows. Prefix "emu" fits both applications: the command row has "emu", but the
  // package row names emu-two.pnd, so the two rows need not agree.
  const struct {
    const char* name;  // null: no stored name
    Data::Packages::AppIdType type;
    const char* app_id;
    const char* expected_name;
    const char* expected_app;      // the command row's application; "" for none
    const char* expected_package;  // the package row: that of the application that runs
  } cases[] = {
      {"Mine", Data::Packages::AppIdType::EXACT, "emu.two", "Emulator", "emu.two",
       "/media/card/emu-two.pnd"},
      {"Mine", Data::Packages::AppIdType::PREFIX, "emu.", "Mine", "emu.two",
       "/media/card/emu-two.pnd"},
      {nullptr, Data::Packages::AppIdType::PREFIX, "emu", "Emulator", "emu",
       "/media/card/emu-two.pnd"},
      {"Mine", Data::Packages::AppIdType::EXACT, "nothing", "Mine", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app_id);
    auto program = std::make_shared<Program>();
    if (c.name) program->set_name(std::string(c.name));
    // The type is set before the menu is built, so the id field already matches by it when the
    // text arrives.
    program->set_app_id_type(c.type);
    auto menu = menu_for(program);
    auto app_id = field_of<Editors::ProgramAppIdField>(*menu, "app_id");
    auto command = field_of<Editors::CustomCommandField>(*menu, "custom_command");
    auto name = field_of<Menus::Fields::StringField>(*menu, "name");
    ASSERT_TRUE(app_id && command && name);
    // Gives the command row an application to begin with, so that the "nothing" case shows it
    // being cleared and not merely left empty.
    command->set_app(
        Data::pnd_data()->get_app("emu", std::nullopt, Data::Packages::AppIdType::EXACT));
    app_id->set_value(std::string(c.app_id));
    EXPECT_EQ(name->get_value(), c.expected_name);
    EXPECT_EQ(command->get_app() ? command->get_app()->get_id().value_or("") : "", c.expected_app);
    auto package = field_of<Menus::Fields::StringField>(*menu, "package");
    ASSERT_TRUE(package);
    EXPECT_EQ(package->get_value(), c.expected_package);
    EXPECT_FALSE(package->get_enabled()) << "shown, never edited";
    // The title of the command field carries the program's name, so it has to follow when the id
    // changes that name.
    EXPECT_EQ(command->get_title().find(c.expected_name) != std::string::npos, true)
        << command->get_title();
  }
}

// A copy of the package on a second card: the row says which of the two the program runs.
TEST_F(ProgramMenuTest, ThePackageRowNamesThePackageOfAnIdFoundInTwo) {
  // Both packages use the file name emu.pnd and differ only by folder, so the row has to show the
  // full path to tell them apart.
  config_.write("pnd_cache",
                "- pnd_id: emu-card2\n"
                "  filename: emu.pnd\n"
                "  path: /media/card2/pandora/apps/\n"
                "  apps:\n"
                "  - id: emu\n"
                "    title: Emulator (old)\n"
                "- pnd_id: emu-card1\n"
                "  filename: emu.pnd\n"
                "  path: /media/card1/pandora/apps/\n"
                "  apps:\n"
                "  - id: emu\n"
                "    title: Emulator\n");
  // The cache has just been replaced, so the provider is shut down to have the catalogue read from
  // the new file.
  Data::Provider::shutdown(config_.path());
  auto program = std::make_shared<Program>();
  program->set_app_id(std::string("emu"));
  auto menu = menu_for(program);
  auto package = field_of<Menus::Fields::StringField>(*menu, "package");
  ASSERT_TRUE(package);
  // The package on card2 is used although "emu-card1" sorts before "emu-card2", so do not count on
  // the lowest package id. The next check ties the row to the application the program itself
  // resolves.
  EXPECT_EQ(package->get_value(), "/media/card2/pandora/apps/emu.pnd");
  EXPECT_EQ(program->get_app()->get_fullpath(), *package->get_value());
  // The row is shown only: a save writes what it wrote before.
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(config_.read("Program/emu").find("package"), std::string::npos);
}

TEST_F(ProgramMenuTest, TheIdTypeRowChangesHowTheIdRowMatches) {
  auto program = std::make_shared<Program>();
  auto menu = menu_for(program);
  auto app_id = field_of<Editors::ProgramAppIdField>(*menu, "app_id");
  ASSERT_TRUE(app_id);
  // The generic setter takes the enum as a number, and 3 arrives in the id field as REGEX.
  menu->get_field("app_id_type")
      ->set_field_value(
          Quillory::Value::from_enum(quillory_type(Data::Packages::AppIdType::REGEX), 3));
  EXPECT_EQ(app_id->get_app_id_type(), Data::Packages::AppIdType::REGEX);
  // The new type is passed on to the id row, but its own text is untouched, so it must not look
  // edited.
  EXPECT_FALSE(app_id->has_changes());
}

// The Command row says "(custom)" only for a custom command; without one it shows the
// application's executable, or nothing when the id matches no application.
TEST_F(ProgramMenuTest, TheCommandRowClaimsACustomCommandOnlyWhenOneIsSet) {
  // This cache gives the application an executable, which the shared one does not, so the row has
  // something to show when no custom command is set.
  config_.write("pnd_cache",
                "- pnd_id: emu-one\n"
                "  filename: emu-one.pnd\n"
                "  path: /media/card/\n"
                "  apps:\n"
                "  - id: emu\n"
                "    title: Emulator\n"
                "    exec-command: run.sh\n");
  Data::Provider::shutdown(config_.path());
  const struct {
    const char* app_id;
    const char* custom;  // null: none stored
    const char* row;
  } cases[] = {
      {"emu", nullptr, "  Command : run.sh"},
      {"emu", "echo hi", "  Command : (custom)"},
      {"nothing", nullptr, "  Command : "},
      {"nothing", "echo hi", "  Command : (custom)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.app_id) + (c.custom ? " custom" : ""));
    auto program = std::make_shared<Program>();
    program->set_name(std::string("Mine"));
    program->set_app_id(std::string(c.app_id));
    if (c.custom) program->set_custom_command(std::string(c.custom));
    // The row is cut out of the whole dump, from its leading spaces up to the line end. The
    // expected text for an unknown id therefore ends in the blank after the colon.
    const std::string dump = TestSupport::dump_menu(*menu_for(program));
    const auto start = dump.find("  Command : ");
    ASSERT_NE(start, std::string::npos) << dump;
    EXPECT_EQ(dump.substr(start, dump.find('\n', start) - start), c.row);
  }
}

// Saved through its menu, the program's file is the one the program's own round trip writes.
TEST_F(ProgramMenuTest, SavingTheMenuStoresTheProgram) {
  auto program = std::make_shared<Program>();
  auto menu = menu_for(program);
  // The id goes in before the name. An exact match replaces the name with the application's title,
  // so in the other order "Emulator" would overwrite the typed one.
  field_of<Editors::ProgramAppIdField>(*menu, "app_id")->set_value(std::string("emu.two"));
  field_of<Menus::Fields::StringField>(*menu, "name")->set_value(std::string("  Fast Emu  "));
  field_of<Menus::Fields::UIntField>(*menu, "expected_exit_code")->set_value(3);
  ASSERT_TRUE(menu->save());
  // The blanks around the typed name are dropped on the way, and the file below holds the trimmed
  // text too.
  EXPECT_EQ(program->get_name(), "Fast Emu");
  EXPECT_EQ(Data::programs()->get_program("emu.two"), program);
  EXPECT_EQ(config_.read("Program/emu.two"),
            "app-id-type: exact\n"
            "app-id: emu.two\n"
            "custom-command: !!null\n"
            "expected-exit-code: 3\n"
            "options: []\n"
            "default-settings:\n"
            "  clockspeed: 0\n"
            "name: Fast Emu\n"
            "\n");

  // A new id renames the file.
  auto again = menu_for(program);
  // The exact match on "emu" also replaces "Fast Emu" with the application's title, which is why
  // the name is "Emulator" after this save. The old file must be gone, or the program would be
  // stored under two ids.
  field_of<Editors::ProgramAppIdField>(*again, "app_id")->set_value(std::string("emu"));
  ASSERT_TRUE(again->save());
  EXPECT_FALSE(config_.exists("Program/emu.two"));
  EXPECT_TRUE(config_.exists("Program/emu"));
  EXPECT_EQ(program->get_name(), "Emulator");
}

TEST_F(ProgramMenuTest, AFailedSaveReportsOnTheMenuAndKeepsTheProgram) {
  auto stored = std::make_shared<Program>();
  stored->set_app_id(std::string("emu"));
  std::string error;
  // Stores a first program under "emu", so that the save below meets an id already in use.
  ASSERT_TRUE(Data::programs()->save_program(stored, "emu", error)) << error;

  auto program = std::make_shared<Program>();
  program->set_name(std::string("Second"));
  auto menu = menu_for(program);
  std::vector<std::string> errors;
  menu->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  field_of<Editors::ProgramAppIdField>(*menu, "app_id")->set_value(std::string("emu"));
  EXPECT_FALSE(menu->save());
  EXPECT_EQ(errors, (std::vector<std::string>{"Conflict with existing program (id emu)"}));
  // Setting the id had also put the application's title in place of the name. Cancelling must
  // therefore undo both: the id goes back to null and the name to "Second".
  EXPECT_TRUE(menu->cancel());
  EXPECT_EQ(program->get_app_id(), std::nullopt);
  EXPECT_EQ(program->get_name(), "Second");
}

}  // namespace
