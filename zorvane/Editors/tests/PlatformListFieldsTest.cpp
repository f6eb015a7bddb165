/*
 * Drives the list editors for platforms, folder platforms and platform folders with scripted keys,
 * and checks what they show, change and store. A test first queues key presses and checks in the
 * script, then runs the editor, during which the queue is played; results are compared after the
 * run. The lambdas therefore read the screen at their place in the key order, not when they are
 * queued. Node and folder editors work on a list of their own that reaches the folder only when
 * its menu is saved, while deleting a platform definition also removes its stored file.
 */
#include <gtest/gtest.h>

#include <giomm/init.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Programs/Program.h"
#include "Editors/PlatformFolderListField.h"
#include "Editors/PlatformListField.h"
#include "Editors/PlatformNodeListField.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/ListEditorParts/ListEditorCore.h"
#include "Layers/Controls/StringSelector.h"
#include "Layers/Controls/ValueSelectorBase.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Menu.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuSelector.h"
#include "Menus/ObjectMenu.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/KeyScript.h"
#include "testsupport/MenuDump.h"
#include "testsupport/PlatformsFixture.h"

using Data::Platforms::PlatformFolder;
using Data::Platforms::PlatformNode;
using Layers::Controls::ListEditorParts::ListEditorCore;
using TestSupport::dump_menu;
using Names = std::vector<std::string>;

namespace {

// The order matters as well as the names: action() picks a row by its index in the pop-up, so
// Delete is 3 here but 2 for an entry without Edit.
const Names kAllActions{"Edit", "Insert Above", "Insert Below", "Delete", "Move"};

// Keeps the list's order, and turns a missing name into an empty string so that it shows up in a
// comparison.
template <class L>
Names names_of(const L& list) {
  Names out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.get(i)->get_name().value_or(""));
  return out;
}

// Two ROM platforms, "Super NES" with two programs and "Mega Drive", in the top-level folder
// "Consoles", which has the subfolder "Handhelds" holding Super NES again; the native platform
// stands nowhere.
class PlatformListFieldsTest : public TestSupport::PlatformsFixture {
 protected:
  void SetUp() override {
    Gio::init();
    PlatformsFixture::SetUp();
    // The base layer goes in before any editor is run on this screen.
    helper().push_screen_layer(base_, false);
    snes_ = new_platform("Super NES");
    for (auto [name, id] : {std::pair{"Snes9x", "snes9x"}, {"PocketSNES", "pocketsnes"}}) {
      auto program = std::make_shared<Program>();
      program->set_name(std::string(name));
      program->set_app_id(std::string(id));
      snes_->get_programs()->add(program);
    }
    // The platform is stored with its programs already added. Its id comes from its name, so
    // "Super NES" is filed as supernes and "Mega Drive" as megadrive.
    save(snes_);
    megadrive_ = new_platform("Mega Drive");
    save(megadrive_);
    consoles_ = PlatformFolder::create_root(std::string("Consoles"));
    consoles_->get_platforms()->add(PlatformNode::create(snes_, consoles_));
    consoles_->get_platforms()->add(PlatformNode::create(megadrive_, consoles_));
    // A node or subfolder is created with its parent and also added to that parent's list. Both
    // steps are needed, as creating it with a parent is not relied on to list it there.
    handhelds_ = PlatformFolder::create(std::string("Handhelds"), consoles_);
    handhelds_->get_platforms()->add(PlatformNode::create(snes_, handhelds_));
    consoles_->get_folders()->add(handhelds_);
    // The tree is only changed in memory here; a test that wants the platform_folders file has to
    // save the folder data itself.
    provider_->get_platform_folder_data()->get_folders()->add(consoles_);
  }
  // Stores the platform under the id generated from its present name. The id is dereferenced
  // unchecked, so the platform needs a name that yields one. The function returns void because
  // ASSERT_TRUE requires it.
  void save(const std::shared_ptr<Platform>& platform) {
    std::string error;
    ASSERT_TRUE(provider_->save_platform(platform, *platform->generate_id(), &error)) << error;
  }

  InterfaceHelper& helper() const { return screen_.helper(); }
  // Lists the rows of the selector on top of the layer stack. With no layer there, or a layer of
  // another kind, the result is empty, so a pop-up that failed to open shows as a mismatch and not
  // as a crash.
  Names popup_rows() const {
    Names rows;
    if (auto popup =
            std::dynamic_pointer_cast<Layers::Controls::ValueSelectorBase>(helper().peek_layer())) {
      for (unsigned i = 0; i < popup->get_item_count(); ++i)
        rows.push_back(popup->get_item_name(i));
    }
    return rows;
  }
  std::string top_id() const {
    auto layer = helper().peek_layer();
    return layer ? layer->get_id() : "<none>";
  }
  // Reads the editor's displayed entries, which differ from its list: they are missing until the
  // editor has run once.
  static Names entries(const ListEditorCore& editor) {
    Names out;
    for (const auto& item : *editor.get_items()) out.push_back(item->get_name());
    return out;
  }
  // The rows under the list, such as Cancel and Save, belong to a menu separate from the entries.
  static Names menu_rows(ListEditorCore& editor) {
    Names out;
    auto items = editor.get_menu_selector()->get_menu()->get_items();
    for (int i = 0; i < items->size(); ++i) out.push_back(items->get(i)->get_name());
    return out;
  }
  // The action pop-up of each entry in turn, closed again with Escape.
  void record_actions(std::size_t count, std::vector<Names>& actions) {
    // Each round opens the pop-up, notes its rows, closes it and steps down one entry, so the
    // selection has to be on the first entry at the start. The vector is filled during the run and
    // must live until then. With a count of zero nothing is queued.
    for (std::size_t i = 0; i < count; ++i) {
      script_.key(SDLK_RETURN, 13).check([&] { actions.push_back(popup_rows()); });
      script_.key(SDLK_ESCAPE, 27).key(SDLK_DOWN);
    }
  }
  // Plays everything queued so far while the editor is running. The result is the editor's own:
  // true when it was left by saving, false when it was cancelled. The queued keys must therefore
  // end by leaving the editor.
  bool run(ListEditorCore& editor) {
    bool result = false;
    script_.run([&] { result = editor.run(); });
    return result;
  }
  // Opens the action pop-up on the selected entry and accepts its row at index.
  void action(int index) {
    // The pop-up opens on its first row, so index is the number of Down presses: action(2) sends
    // Return, Down, Down, Return.
    script_.key(SDLK_RETURN, 13);
    for (int i = 0; i < index; ++i) script_.key(SDLK_DOWN);
    script_.key(SDLK_RETURN, 13);
  }
  // Leaves the editor through the Save row. It fits editors whose rows under the list are Cancel
  // and Save, where Save is one step below Cancel; the platform definitions editor has only Return
  // and is left with Escape.
  void save_editor() { script_.key(SDLK_PAGEDOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13); }

  // The order of these members counts. They are initialised from top to bottom, and script_ takes
  // the helper of screen_, which has to exist by then.
  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  KeyScript script_{screen_.helper()};
  std::shared_ptr<Platform> snes_;
  std::shared_ptr<Platform> megadrive_;
  std::shared_ptr<PlatformFolder> consoles_;
  std::shared_ptr<PlatformFolder> handhelds_;
};

// One editor of each list field over the fixture: its title, entries, the rows under the list,
// whether Escape saves, and the action pop-up of each entry.
TEST_F(PlatformListFieldsTest, EditorsShowTheirRowsAndOfferTheActionsOfEachEntry) {
  struct Case {
    const char* name;
    // A function instead of a finished editor, so that each editor is built in its own turn of the
    // loop, under its own trace.
    std::function<std::shared_ptr<ListEditorCore>()> editor;
    std::string title;
    Names entries;
    Names menu;
    bool save_on_return;
    std::vector<Names> actions;
  };
  // These four lists differ from kAllActions in two ways. An entry loses Edit or Delete according
  // to its kind, and Move is absent where the list has a single entry, which has nowhere to go.
  const Names no_edit{"Insert Above", "Insert Below", "Delete", "Move"};
  const Names no_delete{"Edit", "Insert Above", "Insert Below", "Move"};
  const Names single_no_edit{"Insert Above", "Insert Below", "Delete"};
  const Names single{"Edit", "Insert Above", "Insert Below", "Delete"};
  // In several cases the field is a local of the lambda and is gone once the lambda returns, so
  // the editor it hands out has to work without its field.
  const Case cases[] = {
      {"platform definitions",
       [&] {
         // The last argument becomes the header of the editor, "Platforms Data", while the row
         // itself is titled "Platforms". Pandora, the middle entry, is the native platform and is
         // the one that cannot be deleted.
         Editors::PlatformListField field(
             "platforms", "Platforms", std::string("Add/Edit/Delete platform definitions"),
             std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<Platform>>>(
                 provider_->get_all_platforms().to_vector()),
             std::string("Platforms Data"));
         return field.get_list_editor(field.get_title());
       },
       "Platforms Data",
       {"Mega Drive", "Pandora", "Super NES"},
       {"Return"},
       true,
       {kAllActions, no_delete, kAllActions}},
      {"folder platforms",
       [&] {
         // The order is that of the folder, Super NES before Mega Drive, whereas the definitions
         // above come sorted by name. These entries offer no Edit.
         Editors::PlatformNodeListField field("platforms", "Platforms", std::nullopt, consoles_);
         return field.get_list_editor(field.get_title());
       },
       "Platforms",
       {"Super NES", "Mega Drive"},
       {"Cancel", "Save"},
       false,
       {no_edit, no_edit}},
      {"one platform in a folder",
       [&] {
         Editors::PlatformNodeListField field("platforms", "Platforms", std::nullopt, handhelds_);
         return field.get_list_editor(field.get_title());
       },
       "Platforms",
       {"Super NES"},
       {"Cancel", "Save"},
       false,
       {single_no_edit}},
      {"top-level folders",
       [&] {
         // The header reads "Platform Folders" although the field is given the title "Platforms":
         // a top-level folder list has its own header.
         auto field = Editors::PlatformFolderListField::create_root(
             "folders", "Platforms", std::string("Edit platform folders"),
             provider_->get_platform_folder_data()->get_folders());
         return field->get_list_editor(field->get_title());
       },
       "Platform Folders",
       {"Consoles"},
       {"Cancel", "Save"},
       false,
       {single}},
      // Made as a folder's edit menu makes it: its list is not the top-level one.
      {"subfolders",
       [&] {
         auto menu =
             std::make_shared<Menus::ObjectMenu>("Edit Platform Folder", std::nullopt, consoles_);
         menu->ensure_items();
         // The field is taken from the menu so that it is set up for the folder being edited,
         // which gives the header its "of Consoles".
         auto field = std::dynamic_pointer_cast<Editors::PlatformFolderListField>(
             menu->get_field("folders"));
         return field->get_list_editor(field->get_title());
       },
       "Subfolders of Consoles",
       {"Handhelds"},
       {"Cancel", "Save"},
       false,
       {single}},
      {"subfolders of a folder not yet named",
       [&] {
         // An empty folder name leaves "Subfolders" without the "of" part. The list is empty too,
         // so no action pop-up is recorded.
         Editors::PlatformFolderListField field("folders", "Subfolders", std::nullopt,
                                                PlatformFolder::create_root(std::string()));
         return field.get_list_editor(field.get_title());
       },
       "Subfolders",
       {},
       {"Cancel", "Save"},
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto editor = c.editor();
    EXPECT_EQ(entries(*editor), Names{}) << "entries are made on the first run";
    std::vector<Names> actions;
    // Queued as the first step, this check sees the editor when it has just started and has made
    // its entries. The same look at the entries before the run finds none.
    script_.check([&] {
      EXPECT_EQ(editor->get_header()->get_center().value_or("<none>"), c.title);
      EXPECT_EQ(entries(*editor), c.entries);
      EXPECT_EQ(menu_rows(*editor), c.menu);
    });
    record_actions(c.entries.size(), actions);
    // Escape alone ends the editor. It counts as a save for the definitions, whose only row is
    // Return, and as a cancel for the editors with Cancel and Save.
    script_.key(SDLK_ESCAPE, 27);
    EXPECT_EQ(run(*editor), c.save_on_return);
    EXPECT_EQ(editor->get_save_on_return(), c.save_on_return);
    EXPECT_EQ(actions, c.actions);
  }
}

TEST_F(PlatformListFieldsTest, DeletingADefinitionRemovesItsFileAndEscapeKeepsTheDeletion) {
  Editors::PlatformListField field(
      "platforms", "Platforms", std::nullopt,
      std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<Platform>>>(
          provider_->get_all_platforms().to_vector()),
      std::string("Platforms Data"));
  ASSERT_TRUE(config_->exists("Platform/megadrive"));
  // Mega Drive is first in the sorted list and therefore selected at the start; row 3 of its full
  // action list is Delete.
  action(3);
  script_.check([&] { EXPECT_EQ(top_id(), "delete_confirmation"); });
  // Seven steps down lead to the row of the confirmation that goes ahead with the deletion; Return
  // accepts it. The Escape after it then leaves the editor.
  for (int i = 0; i < 7; ++i) script_.key(SDLK_DOWN);
  script_.key(SDLK_RETURN, 13).key(SDLK_ESCAPE, 27);
  auto menu = std::make_shared<Menus::Menu>("Data");
  auto selector = std::make_shared<Menus::MenuSelector>("selector", 100, 100, menu, 300, 40, 40);
  // The field is activated as it would be from a menu, and not only its editor run, because the
  // shortened list has to arrive in the field's value as well.
  script_.run([&] { field.activate(*selector); });
  EXPECT_FALSE(config_->exists("Platform/megadrive"));
  EXPECT_EQ(names_of(*field.get_value()), (Names{"Pandora", "Super NES"}));
  // The deletion is checked in three places: the stored file, the field's list and the provider's
  // lookup by id.
  EXPECT_FALSE(provider_->get_platform("megadrive"));
}

TEST_F(PlatformListFieldsTest, ExistingOffersOnlyPlatformsNotYetInTheFolder) {
  struct Case {
    const char* name;
    std::shared_ptr<PlatformFolder> folder;
    Names candidates;
    Names after;
  };
  const Case cases[] = {
      // Mega Drive and Pandora are left; the first is taken.
      {"two left", handhelds_, {"Mega Drive", "Pandora"}, {"Super NES", "Mega Drive"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Editors::PlatformNodeListField field("platforms", "Platforms", std::nullopt, c.folder);
    auto editor = field.get_list_editor(std::nullopt);
    Names kinds;
    Names candidates;
    std::string selector_id;
    // Super NES is selected, so the new node goes to position 1, right behind it.
    action(1);  // Insert Below, the second action of an entry without Edit
    // The first Return takes "Existing" from the kind pop-up, which opens the platform selector.
    // Its id and rows are noted before the next Return takes the first candidate, Mega Drive.
    script_.check([&] { kinds = popup_rows(); }).key(SDLK_RETURN, 13).check([&] {
      selector_id = top_id();
      candidates = popup_rows();
    });
    script_.key(SDLK_RETURN, 13);
    save_editor();
    ASSERT_TRUE(run(*editor));
    EXPECT_EQ(kinds, (Names{"Existing", "New"}));
    EXPECT_EQ(selector_id, "platform_node_selector");
    EXPECT_EQ(candidates, c.candidates);
    EXPECT_EQ(names_of(*editor->get_list()), c.after);
    // The inserted node has to belong to the folder being edited, not to Consoles, where Mega
    // Drive already has a node.
    EXPECT_EQ(editor->get_list()->get(1)->get_parent(), c.folder);
  }
}

TEST_F(PlatformListFieldsTest, ExistingWithOneOrNoPlatformLeft) {
  auto pandora = provider_->get_native_platform();
  // Only the native platform is missing: a selector with that single platform.
  consoles_->get_platforms()->clear();
  // The list is rebuilt so that it holds exactly the two ROM platforms, in a known order.
  consoles_->get_platforms()->add(PlatformNode::create(snes_, consoles_));
  consoles_->get_platforms()->add(PlatformNode::create(megadrive_, consoles_));
  {
    Editors::PlatformNodeListField field("platforms", "Platforms", std::nullopt, consoles_);
    auto editor = field.get_list_editor(std::nullopt);
    Names candidates;
    action(1);  // Insert Below, the second action of an entry without Edit
    script_.key(SDLK_RETURN, 13).check([&] { candidates = popup_rows(); });
    // A single candidate is still offered in a selector and needs its own Return. Pandora then
    // lands between the two, since it is inserted below the first entry.
    script_.key(SDLK_RETURN, 13);
    save_editor();
    ASSERT_TRUE(run(*editor));
    EXPECT_EQ(candidates, (Names{"Pandora"}));
    EXPECT_EQ(names_of(*editor->get_list()), (Names{"Super NES", "Pandora", "Mega Drive"}));
  }
  // Every platform is in the folder now: "Existing" shows nothing and adds nothing.
  consoles_->get_platforms()->add(PlatformNode::create(pandora, consoles_));
  {
    // The insertion above stayed in that editor's list, so the folder holds Pandora only through
    // the add just before this block.
    Editors::PlatformNodeListField field("platforms", "Platforms", std::nullopt, consoles_);
    auto editor = field.get_list_editor(std::nullopt);
    std::string after;
    action(1);  // Insert Below, the second action of an entry without Edit
    script_.key(SDLK_RETURN, 13).check([&] { after = top_id(); });
    save_editor();
    ASSERT_TRUE(run(*editor));
    EXPECT_EQ(after, "<none>") << "no pop-up is left open";
    // Three is the number of nodes the folder had before the run, so nothing was inserted,
    // although the save itself succeeded.
    EXPECT_EQ(editor->get_list()->size(), 3);
  }
}

TEST_F(PlatformListFieldsTest, DeletingANodeAsksNothingAndKeepsThePlatformStored) {
  Editors::PlatformNodeListField field("platforms", "Platforms", std::nullopt, consoles_);
  auto editor = field.get_list_editor(std::nullopt);
  // Moves from Super NES to Mega Drive, whose stored file is looked for afterwards.
  script_.key(SDLK_DOWN);
  action(2);  // Delete, the third action of an entry without Edit
  // These keys follow the deletion directly. A confirmation pop-up would take them instead, and
  // the editor would not be saved as expected.
  save_editor();
  ASSERT_TRUE(run(*editor));
  EXPECT_EQ(names_of(*editor->get_list()), (Names{"Super NES"}));
  EXPECT_TRUE(config_->exists("Platform/megadrive"));
  EXPECT_EQ(consoles_->get_platforms()->size(), 2) << "the folder changes with its menu only";
}

TEST_F(PlatformListFieldsTest, FolderMenuShowsItsRows) {
  auto menu = std::make_shared<Menus::ObjectMenu>("Edit Platform Folder", std::nullopt, consoles_);
  // The list rows show an arrow and not their contents; only the name has its value beside it.
  EXPECT_EQ(dump_menu(*menu),
            "Edit Platform Folder\n"
            "  Name : Consoles\n"
            "  Platforms >\n"
            "  Subfolders >\n"
            "  Cancel\n"
            "  Save\n");
}

TEST_F(PlatformListFieldsTest, FolderMenuNeedsAChildAndSavesIntoTheFolder) {
  std::vector<std::string> errors;
  auto menu = std::make_shared<Menus::ObjectMenu>("Edit Platform Folder", std::nullopt, handhelds_);
  menu->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  menu->ensure_items();
  auto platforms =
      std::dynamic_pointer_cast<Editors::PlatformNodeListField>(menu->get_field("platforms"));
  ASSERT_TRUE(platforms);
  // Handhelds has no subfolders, so an empty platform list leaves it without any child. The
  // refusal comes through the menu's general error signal, and the folder keeps its one platform.
  platforms->set_value(std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<PlatformNode>>>());
  EXPECT_FALSE(menu->save());
  EXPECT_EQ(errors, (Names{"At least on child folder or platform is required."}));
  EXPECT_EQ(handhelds_->get_platforms()->size(), 1);

  auto nodes = std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<PlatformNode>>>();
  // The new node names Handhelds as its parent, matching the folder whose list it is going to
  // join.
  nodes->add(PlatformNode::create(megadrive_, handhelds_));
  platforms->set_value(nodes);
  std::dynamic_pointer_cast<Menus::Fields::StringField>(menu->get_field("name"))
      ->set_value(std::string("Portable"));
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(handhelds_->get_name(), "Portable");
  EXPECT_EQ(names_of(*handhelds_->get_platforms()), (Names{"Mega Drive"}));
  std::string error;
  // Saving the menu changes the folder object; writing the tree to its file is this separate call.
  // The file nests the renamed folder under Consoles and refers to platforms by id, so Super NES
  // appears as supernes.
  ASSERT_TRUE(provider_->save_platform_folder_data(&error)) << error;
  EXPECT_EQ(config_->read("platform_folders"),
            "- name: Consoles\n"
            "  folders:\n"
            "  - name: Portable\n"
            "    folders: []\n"
            "    platforms:\n"
            "    - megadrive\n"
            "  platforms:\n"
            "  - supernes\n"
            "  - megadrive\n"
            "\n");
}

TEST_F(PlatformListFieldsTest, InsertingAFolderAndCancellingItsMenuLeavesTheListAsItWas) {
  auto field = Editors::PlatformFolderListField::create_root(
      "folders", "Platforms", std::nullopt, provider_->get_platform_folder_data()->get_folders());
  auto editor = field->get_list_editor(std::nullopt);
  std::string edit_menu;
  // Row 2 is Insert Below, because a lone folder does offer Edit as its first action.
  action(2);
  // The id is read while the new folder's menu is open. Escape then cancels that menu alone, and
  // the outer editor goes on to its own Save.
  script_.check([&] { edit_menu = top_id(); }).key(SDLK_ESCAPE, 27);
  save_editor();
  ASSERT_TRUE(run(*editor));
  EXPECT_NE(edit_menu, "folders");
  EXPECT_EQ(names_of(*editor->get_list()), (Names{"Consoles"}));
}

}  // namespace
