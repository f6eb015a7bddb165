/*
 * Drives the list editors behind menu fields with scripted keys and checks what they show, save
 * and delete. Keys and checks are queued on script_ first; activate() then runs the field inside
 * script_.run(), so the queued lambdas execute while the editor is open. Whatever is needed after
 * it closes is copied into locals that the lambdas capture by reference. Programs and game
 * settings are files in a ConfigFolder, which lets a test tell a change to a list from a change to
 * the stored data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/GameSettings.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/OptionSet.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Provider.h"
#include "Editors/GameSettingsListField.h"
#include "Editors/ProgramListField.h"
#include "Editors/ProgramOptionsListField.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/ListEditorParts/ListEditorCore.h"
#include "Layers/Controls/StringSelector.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Menu.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/ConfigFolder.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/KeyScript.h"
#include "testsupport/MenuDump.h"

using Layers::Controls::StringSelector;
using Layers::Controls::ListEditorParts::ListEditorCore;
using Names = std::vector<std::string>;

namespace {

using ProgramList = Quillory::Gee::ArrayList<std::shared_ptr<Program>>;

// The order matters: delete_selected() counts rows, and its default of 3 is the position of Delete
// here.
const Names kAllActions{"Edit", "Insert Above", "Insert Below", "Delete", "Move"};

// Saves the program under its id and returns the same object, so a test can later compare
// pointers. A failed save is recorded as a test failure but does not stop the test.
std::shared_ptr<Program> stored_program(const std::string& app_id, const std::string& name) {
  auto program = std::make_shared<Program>();
  program->set_app_id(app_id);
  program->set_name(name);
  std::string error;
  EXPECT_TRUE(Data::programs()->save_program(program, app_id, error)) << error;
  return program;
}

std::string game_settings_file(const std::string& platform) {
  return "selected-program-id: emu\nprogram-settings: {}\nplatform: " + platform + "\n";
}

class DataListFieldsTest : public testing::Test {
 protected:
  // Puts a plain layer at the bottom, so that editor_on_screen() gives null and
  // peek_screen_layer() gives base_ while no editor is open.
  DataListFieldsTest() { helper().push_screen_layer(base_, false); }

  InterfaceHelper& helper() const { return screen_.helper(); }
  std::shared_ptr<ListEditorCore> editor_on_screen() const {
    return std::dynamic_pointer_cast<ListEditorCore>(helper().peek_screen_layer());
  }
  Names entries() const {
    Names names;
    // Without an open editor the result is empty, just as for an editor without items.
    if (auto editor = editor_on_screen())
      for (const auto& item : *editor->get_items()) names.push_back(item->get_name());
    return names;
  }
  // The rows of the menu under the list.
  Names menu_rows() const {
    Names rows;
    auto editor = editor_on_screen();
    if (!editor) return rows;
    auto items = editor->get_menu_selector()->get_menu()->get_items();
    for (int i = 0; i < items->size(); ++i) rows.push_back(items->get(i)->get_name());
    return rows;
  }
  Names popup_rows() const {
    Names rows;
    // Reads the topmost layer of any sort, and gives no rows when that is not a StringSelector.
    if (auto popup = std::dynamic_pointer_cast<StringSelector>(helper().peek_layer()))
      for (unsigned i = 0; i < popup->get_item_count(); ++i)
        rows.push_back(popup->get_item_name(i));
    return rows;
  }
  // Opens the action pop-up on the selected entry, notes its rows, and closes it.
  void note_actions(Names& into) {
    // The lambda runs only once activate() is called, so the vector passed in must still exist
    // then. The Escape closes the pop-up alone; leaving the editor takes another one.
    script_.key(SDLK_RETURN, 13).check([&] { into = popup_rows(); }).key(SDLK_ESCAPE, 27);
  }
  // Delete is the action pop-up's row at row.
  void delete_selected(int row = 3) {
    // The first Return opens the action pop-up and the last one picks the row. Game settings offer
    // no Insert rows, so Delete is row 1 there instead of 3.
    script_.key(SDLK_RETURN, 13);
    for (int i = 0; i < row; ++i) script_.key(SDLK_DOWN);
    script_.key(SDLK_RETURN, 13);
  }
  // Answers the question asked after Delete. The seven steps down fit the layout of that pop-up,
  // so a change to its rows has to be matched here.
  void confirm() {
    for (int i = 0; i < 7; ++i) script_.key(SDLK_DOWN);
    script_.key(SDLK_RETURN, 13);
  }
  // Call this after all keys and checks are queued. The outer menu and selector exist only because
  // a field is activated from a selector, and they stay alive for the whole run.
  void activate(Menus::Fields::MenuItemField& field) {
    auto menu = std::make_shared<Menus::Menu>("Outer");
    auto selector = std::make_shared<Menus::MenuSelector>("selector", 100, 100, menu, 300, 40, 40);
    script_.run([&] { field.activate(*selector); });
  }

  HarnessScreen screen_;
  TestSupport::ConfigFolder config_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  // Members are initialised in the order they are declared, and this one takes its helper from
  // screen_, so it must stay below it.
  KeyScript script_{screen_.helper()};
};

// Each editor over two entries: its title, the rows under the list, whether Escape saves, and the
// actions offered on an entry.
TEST_F(DataListFieldsTest, EachEditorsRowsActionsAndSaveOnReturn) {
  auto a = stored_program("a.app", "Alpha");
  auto b = stored_program("b.app", "beta");
  auto programs = std::make_shared<ProgramList>(std::vector<std::shared_ptr<Program>>{a, b});
  auto options = Data::Options::OptionSet::create();
  for (const char* name : {"Fullscreen", "Sound"}) {
    auto flag = Data::Options::FlagOption::create(options);
    flag->set_name(std::string(name));
    options->add(flag);
  }
  // Written in the order b, A, while the table expects A.zip first: the list does not follow the
  // order of creation.
  config_.write("GameSettings/b.zip", game_settings_file("arcade"));
  config_.write("GameSettings/A.zip", game_settings_file("arcade"));

  // Saving on return and the rows go together: an editor that saves on Escape shows a single
  // Return row, the others show Cancel and Save. Each case holds a factory, so its field is made
  // only when its turn comes.
  const struct {
    const char* name;
    std::function<std::shared_ptr<Menus::Fields::MenuItemField>()> make;
    const char* title;
    Names entries;
    Names rows;
    bool save_on_return;
    Names actions;
  } cases[] = {
      {"platform programs",
       [&] { return Editors::ProgramListField::create("programs", "Programs", {}, programs); },
       "Programs", Names{"Alpha", "beta"}, Names{"Cancel", "Save"}, false, kAllActions},
      {"programs data",
       [&] {
         return Editors::ProgramDataListField::create(
             "programs", "Programs", std::string("Add/Edit/Delete program definitions"), programs,
             std::string("Programs Data"));
       },
       "Programs Data", Names{"Alpha", "beta"}, Names{"Return"}, true, kAllActions},
      {"options",
       [&] { return Editors::ProgramOptionsListField::create("options", "Options", {}, options); },
       "Options", Names{"Fullscreen", "Sound"}, Names{"Cancel", "Save"}, false, kAllActions},
      {"game settings",
       [&] {
         return Editors::GameSettingsListField::create("settings", "Game Settings",
                                                       std::string("Edit/Delete all game settings"),
                                                       std::string("Game Settings Data"));
       },
       "Game Settings Data", Names{"A.zip", "b.zip"}, Names{"Return"}, true,
       Names{"Edit", "Delete", "Move"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = c.make();
    ASSERT_TRUE(field);
    std::string title;
    Names seen_entries, rows, actions;
    // Starts as the opposite of the expected value, so the comparison fails if the queued check
    // never runs.
    bool save_on_return = !c.save_on_return;
    script_.check([&] {
      auto editor = editor_on_screen();
      // A failed assertion in a lambda leaves only the lambda, and the test goes on to the
      // comparisons below with the values it started from.
      ASSERT_TRUE(editor);
      title = editor->get_header()->get_center().value_or("<none>");
      seen_entries = entries();
      rows = menu_rows();
      save_on_return = editor->get_save_on_return();
    });
    note_actions(actions);
    script_.key(SDLK_ESCAPE, 27);
    bool changed = false;
    // Connected before activate(), because the signal can fire while the keys are being played.
    field->signal_changed().connect([&changed] { changed = true; });
    activate(*field);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(seen_entries, c.entries);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(save_on_return, c.save_on_return);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(changed, c.save_on_return) << "Escape saves exactly the editors that save on return";
  }
}

TEST_F(DataListFieldsTest, OneEntryOffersNoMove) {
  auto programs = std::make_shared<ProgramList>(
      std::vector<std::shared_ptr<Program>>{stored_program("a.app", "Alpha")});
  auto field = Editors::ProgramListField::create("programs", "Programs", {}, programs);
  Names actions;
  // With a single entry there is no other place to move it to. Move is the last action, so the
  // rows before it keep their positions.
  note_actions(actions);
  script_.key(SDLK_ESCAPE, 27);
  activate(*field);
  EXPECT_EQ(actions, (Names{"Edit", "Insert Above", "Insert Below", "Delete"}));
}

// Deleting in "Programs Data" removes the file at once; leaving with Escape still hands back the
// list without it, so no later save stores the program again.
TEST_F(DataListFieldsTest, ProgramsDataDeletesTheStoredProgramAndEscapeKeepsThatList) {
  auto a = stored_program("a.app", "Alpha");
  auto b = stored_program("b.app", "Beta");
  auto field = Editors::ProgramDataListField::create(
      "programs", "Programs", {},
      std::make_shared<ProgramList>(Data::programs()->get_all_programs()),
      std::string("Programs Data"));
  delete_selected();
  // Ten rows show that a question has replaced the action pop-up, which has five rows for two
  // entries.
  script_.check([&] { EXPECT_EQ(popup_rows().size(), 10u) << "asks first"; });
  confirm();
  script_.check([&] { EXPECT_EQ(entries(), (Names{"Beta"})); });
  script_.key(SDLK_ESCAPE, 27);
  activate(*field);
  EXPECT_FALSE(config_.exists("Program/a.app"));
  EXPECT_TRUE(config_.exists("Program/b.app"));
  EXPECT_EQ(Data::programs()->get_program("a.app"), nullptr);
  ASSERT_EQ(field->get_value()->size(), 1);
  // Compares pointers: the list holds the very object that was saved, since the provider handed it
  // out again.
  EXPECT_EQ(field->get_value()->get(0), b);
}

TEST_F(DataListFieldsTest, PlatformProgramsDeleteAsksNothingAndKeepsTheFile) {
  auto a = stored_program("a.app", "Alpha");
  auto field = Editors::ProgramListField::create(
      "programs", "Programs", {},
      std::make_shared<ProgramList>(std::vector<std::shared_ptr<Program>>{a}));
  delete_selected();
  script_.check([&] { EXPECT_EQ(entries(), Names{}); });
  // Escape would leave this editor without saving, so the keys go to the menu under the list and
  // step from Cancel to Save.
  script_.key(SDLK_PAGEDOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  activate(*field);
  EXPECT_EQ(field->get_value()->size(), 0);
  // The deletion only takes the program out of this list; its stored definition stays.
  EXPECT_TRUE(config_.exists("Program/a.app"));
}

TEST_F(DataListFieldsTest, GameSettingsWithoutEntriesSayOnlySo) {
  auto field = Editors::GameSettingsListField::create("settings", "Game Settings", {}, {});
  Names messages;
  field->signal_message().connect([&](const std::string& text) { messages.push_back(text); });
  // No keys are queued because no editor opens: the field sends its message and base_ remains the
  // top screen layer.
  activate(*field);
  EXPECT_EQ(messages, (Names{"No game settings found."}));
  EXPECT_EQ(helper().peek_screen_layer(), base_);
}

// One unreadable file no longer hides the readable ones.
TEST_F(DataListFieldsTest, GameSettingsSkipAnUnreadableFileWithAWarning) {
  config_.write("GameSettings/good.zip", game_settings_file("arcade"));
  // The bracket is never closed, so this file cannot be parsed.
  config_.write("GameSettings/bad.zip", "program-settings: [unclosed\n");
  auto field = Editors::GameSettingsListField::create("settings", "Game Settings", {}, {});
  // Must be in place before get_loaded(), as that call is where the files are read and the warning
  // is logged. No editor has to be opened for it.
  LibPnd::LogCapture capture;
  const auto& loaded = field->get_loaded();
  ASSERT_EQ(loaded->size(), 1);
  EXPECT_EQ(loaded->get(0)->get_id(), "good.zip");
  auto warnings = capture.texts(G_LOG_LEVEL_WARNING);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'bad.zip'"), std::string::npos) << warnings[0];
}

TEST_F(DataListFieldsTest, DeletingGameSettingsRemovesTheFile) {
  config_.write("GameSettings/a.zip", game_settings_file("arcade"));
  config_.write("GameSettings/b.zip", game_settings_file("arcade"));
  auto field = Editors::GameSettingsListField::create("settings", "Game Settings", {}, {});
  // Row 1 is Delete in the shorter list of actions: Edit, Delete, Move.
  delete_selected(1);
  confirm();
  script_.check([&] { EXPECT_EQ(entries(), (Names{"b.zip"})); });
  script_.key(SDLK_ESCAPE, 27);
  activate(*field);
  EXPECT_FALSE(config_.exists("GameSettings/a.zip"));
  EXPECT_TRUE(config_.exists("GameSettings/b.zip"));
  EXPECT_EQ(field->get_value()->size(), 1);
}

// Settings whose platform is gone open nothing, and the status line says why.
TEST_F(DataListFieldsTest, GameSettingsOfAMissingPlatformSaySo) {
  config_.write("GameSettings/a.zip", game_settings_file("gone"));
  auto field = Editors::GameSettingsListField::create("settings", "Game Settings", {}, {});
  std::optional<std::string> error;
  // The first Return opens the actions and the second picks Edit, the first row. The list stays
  // open, and the error is copied out because the status line goes away with the editor.
  script_.key(SDLK_RETURN, 13).key(SDLK_RETURN, 13).check([&] {
    auto editor = editor_on_screen();
    ASSERT_TRUE(editor);
    error = editor->get_status()->get_error();
  });
  script_.key(SDLK_ESCAPE, 27);
  activate(*field);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("gone"), std::string::npos) << *error;
}

}  // namespace
