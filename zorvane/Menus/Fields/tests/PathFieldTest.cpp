/*
 * Checks the fields that hold a file or folder path, first by themselves and then through the
 * chooser they open from a menu. The plain tests compare the shown text, the least column width,
 * has_value and the order of announcements. The screen tests share a fixture that writes a small
 * folder tree, puts the field in a menu and counts its changed signals. Their key presses and
 * checks are lined up first and play only once run_browser runs the menu, so what a check captures
 * must live until then.
 */
#include <giomm/init.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/Chooser/ChooserBase.h"
#include "Menus/ChooserHeader.h"
#include "Menus/Fields/FileField.h"
#include "Menus/Fields/FolderField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/tests/ScriptedScreenTest.h"
#include "testsupport/GameListTempDir.h"

using Menus::Fields::FileField;
using Menus::Fields::FolderField;
using Menus::Fields::MenuItemField;

namespace {

std::shared_ptr<MenuItemField> file(std::optional<std::string> value) {
  return std::make_shared<FileField>("game", "Game", std::nullopt, std::move(value), "smc",
                                     std::nullopt);
}
std::shared_ptr<MenuItemField> folder(std::optional<std::string> value) {
  return std::make_shared<FolderField>("roms", "ROM Folder", std::nullopt, std::move(value),
                                       std::nullopt);
}

// One field and what it should report. The field comes from a function, so it is built inside the
// running test and not while the cases are being registered.
struct TextCase {
  const char* behaviour;
  std::function<std::shared_ptr<MenuItemField>()> make;
  std::string text;
  // File fields give -1 in every case here. Folder fields give the length of the shown name but no
  // less than 5: "gb" gives 5 and "super-famicom" gives 13.
  int minimum_column;
  bool has_value;
};

class PathTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(PathTextTest, ShowsTheLastComponent) {
  const TextCase& c = GetParam();
  auto field = c.make();
  EXPECT_EQ(field->get_value_text(), c.text);
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), c.minimum_column);
  EXPECT_EQ(field->has_value(), c.has_value);
}

// A separator at the end does not count as an empty last component, so "/roms/snes/" shows "snes".
// A folder of three blanks is shown as it is, yet has_value is false. The behaviour strings become
// test names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Fields, PathTextTest,
    testing::Values(TextCase{"FileFullPath", [] { return file("/roms/snes/mario.smc"); },
                             "mario.smc", -1, true},
                    TextCase{"FileNone", [] { return file(std::nullopt); }, "", -1, false},
                    TextCase{"FileTrailingSeparator", [] { return file("/roms/snes/"); }, "snes",
                             -1, true},
                    TextCase{"FolderShort", [] { return folder("/roms/gb"); }, "gb", 5, true},
                    TextCase{"FolderNone", [] { return folder(std::nullopt); }, "", 5, false},
                    TextCase{"FolderLongName", [] { return folder("/roms/super-famicom"); },
                             "super-famicom", 13, true},
                    TextCase{"FolderBlanks", [] { return folder("   "); }, "   ", 5, false}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.behaviour; });

// One log collects the error texts, the property names and the changed signals, so the final
// comparison checks their order as well as their number.
TEST(PathFieldTest, RequiredPathOfBlanksFailsAndOnlyAnotherPathAnnounces) {
  auto field = std::make_shared<FolderField>("roms", "ROM Folder", std::nullopt, "  ", "/");
  field->set_required(true);
  std::vector<std::string> log;
  field->signal_error().connect([&](const std::string& text) { log.push_back(text); });
  // Blanks count as no path for a required field, so validation fails and the error text is the
  // first log entry.
  EXPECT_FALSE(field->validate());
  field->signal_changed().connect([&] { log.push_back("changed"); });
  field->signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  // The field already holds these two blanks, so this call must add nothing to the log.
  field->set_value(std::string("  "));
  field->set_value(std::string("/roms"));
  // Going from "/roms" to null is a change and is announced. The second null equals the first and
  // is silent.
  field->set_field_value(Quillory::Value::null_string());
  field->set_field_value(Quillory::Value::null_string());
  // Each real change gives the property notification "value" first and "changed" after it; two
  // changes make four entries behind the error.
  EXPECT_EQ(log, (std::vector<std::string>{"ROM Folder is required.", "value", "changed", "value",
                                           "changed"}));
  EXPECT_TRUE(field->has_changes());
}

// Fixture for the tests that open a real chooser. The tree has two .smc files to move between, a
// file with another extension, and two folders that serve as start places.
class PathChooserTest : public ScriptedScreenTest {
 public:
  PathChooserTest() {
    // Gio has to be initialised before giomm objects are used.
    Gio::init();
    dir_.write_file("roms/a.smc");
    dir_.write_file("roms/b.smc");
    dir_.write_file("roms/notes.txt");
    dir_.make_folder("roms/gb");
    dir_.make_folder("roms/nes");
  }
  // Puts the field first and a cancel item after it, so the first Enter of a script lands on the
  // field. changes_ belongs to the fixture and adds up over all fields browsed in one test.
  std::shared_ptr<Menus::MenuBrowser> browse(const std::shared_ptr<MenuItemField>& field) {
    auto menu = std::make_shared<Menus::Menu>("Paths");
    menu->add_item(field);
    menu->add_item(Menus::MenuItem::create_cancel_item());
    field->signal_changed().connect([this] { ++changes_; });
    return Menus::MenuBrowser::create(menu);
  }
  // The chooser on the screen: its id, title and the folder it shows.
  void expect_chooser(const std::string& id, const std::string& title, const std::string& path) {
    // The cast gives null when another kind of screen is on top. ASSERT_TRUE then leaves this
    // helper before the pointer is used, but it does not end the calling check.
    auto chooser = std::dynamic_pointer_cast<Layers::Controls::Chooser::ChooserBase>(
        helper().peek_screen_layer());
    ASSERT_TRUE(chooser) << "the chooser is the screen";
    EXPECT_EQ(chooser->get_id(), id);
    EXPECT_EQ(chooser->get_header()->get_title(), std::optional<std::string>(title));
    EXPECT_EQ(chooser->get_header()->get_path(), std::optional<std::string>(path));
  }

  GameListTempDir dir_;
  int changes_ = 0;
};

// Walks through four visits to one menu row: look at the chooser, choose the same file, choose
// another, and leave without choosing. The changed count goes 0, 1, 1 over the last three.
TEST_F(PathChooserTest, FileFieldChoosesInTheFileChooserFromItsPath) {
  auto field = std::make_shared<FileField>("game", "Game", std::nullopt, dir_ / "roms/a.smc", "smc",
                                           dir_ / "roms");
  auto browser = browse(field);
  enter().check([&] {
    expect_chooser("file_chooser", "Choose file: Game", dir_ / "roms");
    EXPECT_EQ(std::dynamic_pointer_cast<Layers::Controls::Chooser::ChooserBase>(
                  helper().peek_screen_layer())
                  ->get_current_selector()
                  ->selected_item(),
              "a.smc");
  });
  shot("file_field_chooser");
  enter().settle().check([&] { EXPECT_EQ(changes_, 0) << "the same file again"; });
  // The chooser opens on the current file a.smc, so one step down reaches b.smc.
  enter().key(SDLK_DOWN).enter().settle().check([&] {
    EXPECT_EQ(field->get_value(), std::optional<std::string>(dir_ / "roms/b.smc"));
    EXPECT_EQ(field->get_value_text(), "b.smc");
    EXPECT_EQ(changes_, 1);
  });
  enter().escape().settle().check([&] { EXPECT_EQ(changes_, 1) << "left without a choice"; });
  // Leaves the menu itself, which lets run_browser return.
  escape();
  run_browser(browser);
}

// Enter without moving first takes the folder the chooser is showing, so the value goes from null
// to roms and counts as one change.
TEST_F(PathChooserTest, FolderFieldWithoutAPathStartsEmptyAndChoosesAFolder) {
  auto field = std::make_shared<FolderField>("roms", "ROM Folder", std::nullopt, std::nullopt,
                                             dir_ / "roms");
  auto browser = browse(field);
  enter().check(
      [&] { expect_chooser("folder_chooser", "Choose Folder: ROM Folder", dir_ / "roms"); });
  enter().settle().check([&] {
    EXPECT_EQ(field->get_value(), std::optional<std::string>(dir_ / "roms"));
    EXPECT_EQ(changes_, 1);
  });
  escape();
  run_browser(browser);
}

}  // namespace

namespace {

// Where the folder chooser opens for a field's value and start path.
struct StartCase {
  const char* behaviour;
  std::optional<std::string> value;
  std::optional<std::string> start;
  // Relative to the temporary folder; the test puts dir_ in front to get the full path.
  const char* shown;
};

TEST_F(PathChooserTest, FolderFieldOpensAtItsFolderElseAtItsStartPath) {
  const StartCase cases[] = {
      {"NoFolderOpensAtTheStartPath", std::nullopt, dir_ / "roms/nes", "roms/nes"},
      {"BlanksOpenAtTheStartPath", std::string("  "), dir_ / "roms/nes", "roms/nes"},
      {"AFolderWinsOverTheStartPath", dir_ / "roms/gb", dir_ / "roms/nes", "roms/gb"},
      {"NoStartPathOpensAtTheRoot", std::nullopt, std::nullopt, "roms"},
  };
  // Each case gets its own field and browser and runs to the end within its turn of the loop,
  // because the checks refer to the field of that turn.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    auto field =
        std::make_shared<FolderField>("roms", "ROM Folder", std::nullopt, c.value, dir_ / "roms");
    // Set apart from the folder passed to the constructor. With no value and no start path the
    // chooser falls back to that constructor folder, which is roms in the last case.
    field->set_start_path(c.start);
    auto browser = browse(field);
    const std::string shown = dir_ / c.shown;
    enter().check(
        [&, shown] { expect_chooser("folder_chooser", "Choose Folder: ROM Folder", shown); });
    // Choosing at once stores the folder shown, so this also proves that the opening place is a
    // valid choice and not just a title.
    enter().settle().check(
        [&, shown] { EXPECT_EQ(field->get_value(), std::optional<std::string>(shown)); });
    escape();
    run_browser(browser);
  }
}

}  // namespace
