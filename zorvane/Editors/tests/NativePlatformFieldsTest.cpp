/*
 * Drives the list fields that edit a native platform's categories and their exclusions, and checks
 * the popup rows, the resulting lists and the saved configuration. The fixture builds a package
 * library, the platform provider and a harness screen. Each interactive test queues key presses
 * and checks on a single KeyScript, then opens the editor through run() or activate() while the
 * script plays. Keys therefore have to be queued before the editor starts. What a popup shows has
 * to be copied out inside a check step, because the popup is closed again by the time run()
 * returns.
 */
#include <gtest/gtest.h>

#include <giomm/init.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Packages/AppItem.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Editors/NativePlatformCategoryListField.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/ValueSelectorBase.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Fields/ListField.h"
#include "Menus/Menu.h"
#include "Menus/MenuSelector.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/KeyScript.h"
#include "testsupport/MenuDump.h"
#include "testsupport/PlatformsFixture.h"
#include "testsupport/PndLibraryFixture.h"

using Data::Platforms::NativePlatformCategory;
using Layers::Controls::ListEditorParts::ListEditorCore;
using TestSupport::dump_menu;
using TestSupport::FakeApp;
using Names = std::vector<std::string>;

namespace {

// Builds one library app from id, title and main category. Leaving out the subcategory keeps
// subcategory1 empty, so the app sits directly in its main category, as "ace" and "gpSP" do.
FakeApp app(const std::string& id, const std::string& title, const std::string& category,
            std::optional<std::string> subcategory = std::nullopt) {
  FakeApp app{id};
  app.title = title;
  app.main_category = category;
  app.subcategory1 = std::move(subcategory);
  return app;
}

// Copies the list through size() and get() so that it can be compared with a Names value, order
// included.
Names strings_of(const Quillory::Gee::List<std::string>& list) {
  Names out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.get(i));
  return out;
}

// Main categories Game (subcategories Puzzle and Action) and Emulators (no subcategory);
// two packages share the title "Bubble" and one id; the native platform includes Game.
class NativePlatformFieldsTest : public TestSupport::PlatformsFixture {
 protected:
  // The library is made before the base SetUp and released after the base TearDown, so it outlives
  // whatever the base fixture sets up. The screen comes next, because helper() and the lazily made
  // script depend on it.
  void SetUp() override {
    Gio::init();
    library_ = std::make_unique<TestSupport::PndLibraryFixture>(std::vector<TestSupport::FakePnd>{
        {"bubble", "bubble.pnd", {app("bubble", "Bubble", "Game", "Puzzle")}},
        {"bubble2", "bubble2.pnd", {app("bubble", "Bubble", "Game", "Puzzle")}},
        {"zap", "zap.pnd", {app("zap", "Zap", "Game", "Action"), app("ace", "ace", "Game")}},
        {"emu", "emu.pnd", {app("gpsp", "gpSP", "Emulators")}}});
    PlatformsFixture::SetUp();
    screen_ = std::make_unique<HarnessScreen>();
    screen_->helper().push_screen_layer(base_, false);
    native_ = provider_->get_native_platform();
    // This is the object inside the platform's own list, not a copy, so the exclusion added here
    // also appears when the platform is saved. Each test therefore starts with "zap" as the one
    // excluded app of Game.
    game_ = native_->get_categories()->get(0);
    game_->get_excluded_apps()->add("zap");
  }
  void TearDown() override {
    native_.reset();
    game_.reset();
    script_.reset();  // it unregisters its idle work from the helper the screen owns
    screen_.reset();
    PlatformsFixture::TearDown();
    library_.reset();
  }

  InterfaceHelper& helper() const { return screen_->helper(); }
  // Reads the rows of the value selector on top. With no layer, or a layer of another type, the
  // cast gives null and the result is empty, so a popup that failed to open shows as a mismatch
  // and not as a crash.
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
  // Goes from the editor's selector to its menu and collects the item names. The list entries are
  // not among them: the rows test expects just Cancel and Save.
  static Names menu_rows(ListEditorCore& editor) {
    Names out;
    auto items = editor.get_menu_selector()->get_menu()->get_items();
    for (int i = 0; i < items->size(); ++i) out.push_back(items->get(i)->get_name());
    return out;
  }
  // Queues the keys that open the popup of the selected entry, step down index rows from its first
  // row and choose that row. The index depends on the editor: Insert Below is 2 for categories,
  // whose popup starts with Edit, but 1 for apps and subcategories.
  void action(int index) {
    script().key(SDLK_RETURN, 13);
    for (int i = 0; i < index; ++i) script().key(SDLK_DOWN);
    script().key(SDLK_RETURN, 13);
  }
  // Queues the keys that end on Save. Tests that use it expect run() to return true, while leaving
  // with Escape gives false.
  void save_editor() { script().key(SDLK_PAGEDOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13); }
  // Plays the queued steps while the editor's own run() is active and passes on its result. The
  // lambda writes to a local by reference, which works because the script's run() finishes before
  // this method returns.
  bool run(ListEditorCore& editor) {
    bool result = false;
    script().run([&] { result = editor.run(); });
    return result;
  }
  // Activating a field needs a selector, so an otherwise unused menu and selector are made to last
  // for this one call.
  void activate(Menus::Fields::MenuItemField& field) {
    auto menu = std::make_shared<Menus::Menu>("Outer");
    auto selector = std::make_shared<Menus::MenuSelector>("selector", 100, 100, menu, 300, 40, 40);
    script().run([&] { field.activate(*selector); });
  }

  std::unique_ptr<TestSupport::PndLibraryFixture> library_;
  std::unique_ptr<HarnessScreen> screen_;
  std::unique_ptr<KeyScript> script_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  std::shared_ptr<NativePlatform> native_;
  std::shared_ptr<NativePlatformCategory> game_;

  // Made on first use, since the helper does not exist until SetUp has created the screen. Later
  // calls return the same script, so steps from action(), save_editor() and the tests queue up in
  // the order they are written.
  KeyScript& script() {
    if (!script_) script_ = std::make_unique<KeyScript>(helper());
    return *script_;
  }
};

// Pins the rows that ObjectMenu builds from the object alone. The list rows end in ">" and show no
// contents, so the excluded "zap" is not visible here.
TEST_F(NativePlatformFieldsTest, MenusOfTheNativePlatformAndItsCategory) {
  auto menu = std::make_shared<Menus::ObjectMenu>("Edit Platform", std::nullopt, native_);
  EXPECT_EQ(dump_menu(*menu),
            "Edit Platform\n"
            "  Included Categories >\n"
            "  Cancel\n"
            "  Save\n");
  auto category = std::make_shared<Menus::ObjectMenu>("Edit Native Platform Category: Game",
                                                      std::nullopt, game_);
  EXPECT_EQ(dump_menu(*category),
            "Edit Native Platform Category: Game\n"
            "  Excluded SubCategories >\n"
            "  Excluded Apps >\n"
            "  Cancel\n"
            "  Save\n");
}

TEST_F(NativePlatformFieldsTest, SavingTheNativeMenuStoresTheCategoriesAndScansThem) {
  std::vector<std::string> messages;
  auto menu = std::make_shared<Menus::ObjectMenu>("Edit Platform", std::nullopt, native_);
  // Connected before save() so that no scan message is missed.
  menu->signal_message().connect([&](const std::string& text) { messages.push_back(text); });
  menu->ensure_items();
  auto field = std::dynamic_pointer_cast<Editors::NativePlatformCategoryListField>(
      menu->get_field("categories"));
  ASSERT_TRUE(field);
  field->get_value()->add(NativePlatformCategory::create(std::string("Emulators")));
  field->set_value(field->get_value());
  ASSERT_TRUE(menu->save());
  // The added category follows Game, and an empty list is written as [] and not left out.
  EXPECT_EQ(config_->read("native_platform"),
            "categories:\n"
            "- name: Game\n"
            "  excluded-subcategories: []\n"
            "  excluded-apps:\n"
            "  - zap\n"
            "- name: Emulators\n"
            "  excluded-subcategories: []\n"
            "  excluded-apps: []\n"
            "\n");
  // The root comes first, then the main categories by name, then Game's subcategories by name.
  // Emulators precedes Game here although the saved list has them the other way round, and it adds
  // no subcategory line because it has none.
  EXPECT_EQ(messages,
            (Names{"Scanning category 'Pandora'...", "Scanning category 'Pandora/Emulators'...",
                   "Scanning category 'Pandora/Game'...", "Scanning category 'Game/Action'...",
                   "Scanning category 'Game/Puzzle'..."}));
}

TEST_F(NativePlatformFieldsTest, EditorsShowTheirRowsAndTheActionsOfAnEntry) {
  Editors::NativePlatformSubCategoryListField subcategories(
      "excluded_subcategories", "Excluded SubCategories", std::string("help"), game_);
  Editors::NativePlatformCategoryAppListField apps("excluded_apps", "Excluded Apps",
                                                   std::string("help"), game_);
  Editors::NativePlatformCategoryListField categories("categories", "Included Categories",
                                                      std::nullopt, native_->get_categories());
  // Pairs an editor with the rows expected in the popup of its first entry. An app entry is a
  // plain id with nothing to open, so its popup has no Edit.
  struct Case {
    const char* name;
    std::shared_ptr<ListEditorCore> editor;
    Names actions;
  };
  const Case cases[] = {
      {"categories",
       categories.get_list_editor(std::nullopt),
       {"Edit", "Insert Above", "Insert Below", "Delete"}},
      {"excluded apps",
       apps.get_list_editor(std::nullopt),
       {"Insert Above", "Insert Below", "Delete"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Names actions;
    Names menu;
    script().key(SDLK_RETURN, 13).check([&] {
      actions = popup_rows();
      menu = menu_rows(*c.editor);
    });
    // The first Escape closes the popup and the second leaves the editor, which is why run() is
    // expected to return false.
    script().key(SDLK_ESCAPE, 27).key(SDLK_ESCAPE, 27);
    EXPECT_FALSE(run(*c.editor));
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(menu, (Names{"Cancel", "Save"}));
  }
}

TEST_F(NativePlatformFieldsTest, TheOneMissingCategoryIsTakenWithoutAskingAndEditedAtOnce) {
  Editors::NativePlatformCategoryListField field("categories", "Included Categories", std::nullopt,
                                                 native_->get_categories());
  auto editor = field.get_list_editor(std::nullopt);
  std::string edit_menu;
  action(2);  // Insert Below
  script().check([&] { edit_menu = top_id(); }).key(SDLK_PAGEDOWN).key(SDLK_RETURN, 13);
  save_editor();
  ASSERT_TRUE(run(*editor));
  ASSERT_EQ(editor->get_list()->size(), 2);
  EXPECT_EQ(editor->get_list()->get(1)->get_name(), "Emulators");
  EXPECT_EQ(edit_menu, "<none>") << "no selector was shown before the category's menu";

  // Every main category is included now: Insert adds nothing.
  auto full = std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<NativePlatformCategory>>>();
  full->add(game_);
  full->add(editor->get_list()->get(1));
  Editors::NativePlatformCategoryListField full_field("categories", "Included Categories",
                                                      std::nullopt, full);
  auto full_editor = full_field.get_list_editor(std::nullopt);
  action(2);
  // No category menu opens this time, so the editor's save keys follow directly.
  save_editor();
  ASSERT_TRUE(run(*full_editor));
  EXPECT_EQ(full_editor->get_list()->size(), 2);
}

TEST_F(NativePlatformFieldsTest, AppCandidatesAreSortedByTitleOncePerIdAndTheListHoldsIds) {
  Editors::NativePlatformCategoryAppListField field("excluded_apps", "Excluded Apps", std::nullopt,
                                                    game_);
  ASSERT_TRUE(field.get_candidates());
  Names titles;
  for (const auto& candidate : *field.get_candidates())
    titles.push_back(candidate->get_title().value_or(""));
  // Game has four apps, but the two "Bubble" entries share an id and count once. The sort ignores
  // case: by plain character codes "ace" would come last.
  EXPECT_EQ(titles, (Names{"ace", "Bubble", "Zap"}));
  auto editor = field.get_list_editor(std::nullopt);
  Names shown;
  std::string selector_id;
  action(1);  // Insert Below: the entries cannot be edited
  script().check([&] {
    selector_id = top_id();
    shown = popup_rows();
  });
  // Down moves from "ace" to "Bubble". The new entry lands below "zap" and is stored as the id
  // "bubble", not as the title.
  script().key(SDLK_DOWN).key(SDLK_RETURN, 13);
  save_editor();
  ASSERT_TRUE(run(*editor));
  EXPECT_EQ(selector_id, "native_category_app_selector");
  EXPECT_EQ(shown, (Names{"ace", "Bubble"})) << "zap is excluded already";
  EXPECT_EQ(strings_of(*editor->get_list()), (Names{"zap", "bubble"}));
}

TEST_F(NativePlatformFieldsTest, SubcategoryInsertEndsWhenEveryOneIsExcluded) {
  // Excluded before the field is made, so the list opens with one entry and Action is the single
  // candidate left. Unlike the category editor, this one still shows its selector for a single
  // candidate.
  game_->get_excluded_subcategories()->add("Puzzle");
  Editors::NativePlatformSubCategoryListField field("excluded_subcategories",
                                                    "Excluded SubCategories", std::nullopt, game_);
  auto editor = field.get_list_editor(std::nullopt);
  Names shown;
  Names actions;
  action(1);
  script().check([&] { shown = popup_rows(); }).key(SDLK_RETURN, 13);
  // Opens the entry popup again after the insert. With both subcategories excluded the Insert rows
  // are gone, and with two entries in the list Move is offered.
  script().key(SDLK_RETURN, 13).check([&] { actions = popup_rows(); }).key(SDLK_ESCAPE, 27);
  save_editor();
  ASSERT_TRUE(run(*editor));
  EXPECT_EQ(shown, (Names{"Action"}));
  EXPECT_EQ(strings_of(*editor->get_list()), (Names{"Puzzle", "Action"}));
  EXPECT_EQ(actions, (Names{"Delete", "Move"}));
}

TEST_F(NativePlatformFieldsTest, ACategoryWithNothingToPickTellsSoOnActivation) {
  // Emulators exists in the library but has no subcategories, while no app of the library belongs
  // to Gone. The apps field is tried with Gone alone, because Emulators does contain an app.
  auto emulators = NativePlatformCategory::create(std::string("Emulators"));
  auto gone = NativePlatformCategory::create(std::string("Gone"));
  struct Case {
    std::shared_ptr<Menus::Fields::MenuItemField> field;
    std::string message;
  };
  const Case cases[] = {
      {std::make_shared<Editors::NativePlatformSubCategoryListField>(
           "excluded_subcategories", "Excluded SubCategories", std::nullopt, emulators),
       "No subcategories found for category Emulators"},
      {std::make_shared<Editors::NativePlatformSubCategoryListField>(
           "excluded_subcategories", "Excluded SubCategories", std::nullopt, gone),
       "No subcategories found for category Gone"},
      {std::make_shared<Editors::NativePlatformCategoryAppListField>(
           "excluded_apps", "Excluded Apps", std::nullopt, gone),
       "No apps found for category Gone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> messages;
    c.field->signal_message().connect([&](const std::string& text) { messages.push_back(text); });
    bool changed = false;
    c.field->signal_changed().connect([&] { changed = true; });
    // No keys are queued, since the field is expected to send its message without opening an
    // editor that would have to be closed.
    activate(*c.field);
    EXPECT_EQ(messages, (Names{c.message}));
    EXPECT_FALSE(changed);
  }
}

}  // namespace
