/*
 * Drives the application and category choosers with scripted keys and compares what they list,
 * where they stand and what they return. A test fills the index with scan(), queues keys and
 * checks in script_, and then calls run(), which opens the modal chooser and plays the script
 * against it. The checks therefore take place during run(), not where they are written. The second
 * fixture replaces the made-up catalogue with demo packages discovered on disk.
 */
#include <glib.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Packages/AppItem.h"
#include "Data/Packages/PndData.h"
#include "Data/Provider.h"
#include "DevicePaths.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/Chooser/PndAppSelector.h"
#include "Layers/Controls/Chooser/PndCategorySelector.h"
#include "Layers/Controls/PndAppChooser.h"
#include "Layers/Controls/PndCategoryChooser.h"
#include "Layers/Controls/StringSelector.h"
#include "Layers/ScreenLayer.h"
#include "Menus/ChooserHeader.h"
#include "libvelkin/Apps/Apps.h"
#include "libvelkin/Apps/Device.h"
#include "pnd/DefaultLibrary.h"
#include "testsupport/ConfigFolder.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/KeyScript.h"
#include "testsupport/PndLibraryFixture.h"
#include "testsupport/ScreenShot.h"

using Data::Packages::AppItem;
using Layers::Controls::PndAppChooser;
using Layers::Controls::PndCategoryChooser;
using Layers::Controls::Chooser::ChooserBase;
using Layers::Controls::Chooser::ChooserSelector;
using TestSupport::FakeApp;
using TestSupport::FakePnd;

namespace {

using Names = std::vector<std::string>;

// Without sub the application lies directly in its main category, as chess does in Game; with it,
// the application is listed one level deeper.
FakeApp app(const std::string& id, const std::string& title, const std::string& category,
            const std::optional<std::string>& sub = std::nullopt) {
  FakeApp fake{id};
  fake.title = title;
  fake.main_category = category;
  fake.subcategory1 = sub;
  return fake;
}

// Packages of the stand-in's catalogue: a game folder with emulators, three packages that all hold
// "Foo" (one under another id), and a lone tool. A scan orders the packages by id.
std::vector<FakePnd> catalogue() {
  return {
      {"emus",
       "emus.pnd",
       {app("snes", "Snes9x", "Game", std::string("Emulators")),
        app("gpsp", "gpSP", "Game", std::string("Emulators")),
        app("quake", "Quake", "Game", std::string("Shooter")), app("chess", "chess", "Game"),
        app("Tetris", "Tetris", "Game")}},
      {"foo.one", "foo1.pnd", {app("foo", "Foo", "Game", std::string("Emulators"))}},
      {"foo.two", "foo2.pnd", {app("foo", "Foo", "Game", std::string("Emulators"))}},
      {"foo.three", "foo3.pnd", {app("foo-iii", "Foo", "Game", std::string("Emulators"))}},
      {"tools", "tools.pnd", {app("edit", "Editor", "Utility")}},
  };
}

// The order of the members matters: script_ takes the helper of screen_, so it is declared after
// it. Destruction runs the other way round and releases this fixture's hold on the index before
// the library it was scanned from.
class PndChooserTest : public testing::Test {
 protected:
  // The members are initialised before this body runs, so screen_ and base_ are ready to use.
  PndChooserTest() { screen_.helper().push_screen_layer(base_, false); }

  // The library fixture has to stand before the rescan, which fills the index from its packages. A
  // chooser built before scan() would be given a null index.
  void scan(std::vector<FakePnd> pnds) {
    library_ = std::make_unique<TestSupport::PndLibraryFixture>(std::move(pnds));
    pnd_data_ = std::make_shared<Data::Packages::PndData>(Data::data_interface());
    pnd_data_->rescan();
  }
  // The tests compare this pointer with the one a chooser returns, so both must come from the same
  // index.
  std::shared_ptr<AppItem> app_of(const std::string& id, const std::string& pnd_id) const {
    return pnd_data_->get_app(id, pnd_id, Data::Packages::AppIdType::EXACT);
  }
  static Names names(ChooserSelector& selector) {
    Names shown;
    for (unsigned i = 0; i < selector.get_item_count(); ++i) {
      shown.push_back(selector.get_item_name(static_cast<int>(i)));
    }
    return shown;
  }
  static std::string selected(const ChooserBase& chooser) {
    return chooser.get_current_selector()->selected_item();
  }
  // The root list has the path "", so a missing path gets a text of its own to keep the two apart.
  static std::string path(const ChooserBase& chooser) {
    return chooser.get_header()->get_path().value_or("<none>");
  }
  // chooser.run() returns once the script has ended the chooser, and the lambda stores its result
  // through the reference before script_.run() comes back.
  std::shared_ptr<AppItem> run(PndAppChooser& chooser, const std::shared_ptr<AppItem>& given) {
    std::shared_ptr<AppItem> result;
    script_.run([&] { result = chooser.run(given); });
    return result;
  }
  // An empty key opens the root list. In the result, nullopt means cancelled, while "" means that
  // the root itself was chosen.
  std::optional<std::string> run(PndCategoryChooser& chooser, const std::string& key = "") {
    std::optional<std::string> result;
    script_.run([&] { result = chooser.run(key); });
    return result;
  }
  // Both ids are needed: foo.one and foo.two each hold an application "foo" titled "Foo", and only
  // the package part tells them apart.
  static std::string id_of(const std::shared_ptr<AppItem>& app) {
    if (!app) return "<none>";
    return app->get_package_id().value_or("") + "|" + app->get_id().value_or("");
  }
  // Gives no rows when the top layer is not a string selector, so a missing pop-up shows up as a
  // failed comparison and not as a null access.
  std::vector<std::string> popup_rows() const {
    Names rows;
    auto popup =
        std::dynamic_pointer_cast<Layers::Controls::StringSelector>(screen_.helper().peek_layer());
    if (!popup) return rows;
    for (unsigned i = 0; i < popup->get_item_count(); ++i) rows.push_back(popup->get_item_name(i));
    return rows;
  }
  std::string popup_id() const {
    auto layer = screen_.helper().peek_layer();
    return layer ? layer->get_id() : "<none>";
  }

  TestSupport::ConfigFolder config_;
  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  std::unique_ptr<TestSupport::PndLibraryFixture> library_;
  std::shared_ptr<Data::Packages::PndData> pnd_data_;
  KeyScript script_{screen_.helper()};
};

// "Foo" appears once although three packages hold it, and Quake is absent because it lies in
// Shooter. Escape returns the very object that was given.
TEST_F(PndChooserTest, GivenApplicationOpensItsCategoryWithItsTitleSelectedAndEscapeKeepsIt) {
  scan(catalogue());
  auto chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose an application", pnd_data_);
  auto given = app_of("gpsp", "emus");
  ASSERT_NE(given, nullptr);
  script_.check([&] {
    EXPECT_EQ(path(*chooser), "Game/Emulators");
    EXPECT_EQ(selected(*chooser), "gpSP");
    EXPECT_EQ(names(*chooser->get_current_selector()), (Names{"..", "Foo", "gpSP", "Snes9x"}));
    EXPECT_EQ(chooser->get_current_selector()->get_id(), "app_selector");
  });
  script_.key(SDLK_ESCAPE, 27);
  EXPECT_EQ(run(*chooser, given), given);
}

TEST_F(PndChooserTest, WithoutAnApplicationTheRootListOpensOnItsFirstItem) {
  scan(catalogue());
  auto chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose", pnd_data_);
  script_.check([&] {
    EXPECT_TRUE(chooser->get_current_selector()->get_is_root());
    EXPECT_EQ(path(*chooser), "");
    EXPECT_EQ(names(*chooser->get_current_selector()), (Names{"Game", "Utility"}));
    EXPECT_EQ(selected(*chooser), "Game");
  });
  script_.key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(path(*chooser), "Game");
    // Subcategories first, then the category's own applications, caselessly.
    EXPECT_EQ(names(*chooser->get_current_selector()),
              (Names{"..", "Emulators", "Shooter", "chess", "Tetris"}));
  });
  // The list opens on "..", so three steps down pass Emulators and Shooter and reach chess. A
  // case-sensitive order would have put Tetris there.
  script_.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  EXPECT_EQ(id_of(run(*chooser, nullptr)), "emus|chess");
}

TEST_F(PndChooserTest, GoingBackFromAMainCategoryShowsTheRootWithThatCategorySelected) {
  scan(catalogue());
  auto chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose", pnd_data_);
  // "U" jumps from Game to Utility and Return enters it. The list opens on "..", so the next
  // Return goes back up.
  script_.type("U").key(SDLK_RETURN, 13).check([&] { EXPECT_EQ(path(*chooser), "Utility"); });
  script_.key(SDLK_RETURN, 13).check([&] {
    EXPECT_TRUE(chooser->get_current_selector()->get_is_root());
    EXPECT_EQ(path(*chooser), "");
    EXPECT_EQ(selected(*chooser), "Utility");
  });
  script_.key(SDLK_ESCAPE, 27);
  EXPECT_EQ(run(*chooser, nullptr), nullptr);
}

// The pop-up lists packages in id order, so "foo.three" comes before "foo.two" and one step down
// picks it. The application must then be looked up in the picked package, since its id there is
// "foo-iii" and not "foo".
TEST_F(PndChooserTest, TitleInSeveralPackagesIsOneItemWhosePopupPicksThePackage) {
  const struct {
    const char* name;
    int downs;
    std::string expected;
  } cases[] = {
      {"first package", 0, "foo.one|foo"},
      // The item's id is the first package's; this package's Foo has an id of its own.
      {"second package, another id", 1, "foo.three|foo-iii"},
      {"third package, same id", 2, "foo.two|foo"},
  };
  scan(catalogue());
  for (const auto& c : cases) {
    auto chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose", pnd_data_);
    // Opens the chooser in Game/Emulators, where "F" leads straight to "Foo".
    auto given = app_of("snes", "emus");
    script_.type("F").check([&] { EXPECT_EQ(selected(*chooser), "Foo") << c.name; });
    script_.key(SDLK_RETURN, 13).check([&] {
      EXPECT_EQ(popup_id(), "secondary_id_chooser") << c.name;
      EXPECT_EQ(popup_rows(), (Names{"foo.one", "foo.three", "foo.two"})) << c.name;
    });
    // One picture is enough. Comparing the pointers works because c refers to an element of cases.
    if (c.name == cases[0].name) script_.shot("pnd_app_chooser_package_popup");
    for (int i = 0; i < c.downs; ++i) script_.key(SDLK_DOWN);
    script_.key(SDLK_RETURN, 13);
    EXPECT_EQ(id_of(run(*chooser, given)), c.expected) << c.name;
  }
}

// The step down before Escape moves the pop-up to another package, which shows that a cancelled
// pop-up does not pass on the row it stood on.
TEST_F(PndChooserTest, LeavingThePackagePopupChoosesNothingAndKeepsTheChooserOpen) {
  scan(catalogue());
  auto chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose", pnd_data_);
  auto given = app_of("snes", "emus");
  script_.type("F").key(SDLK_RETURN, 13).key(SDLK_DOWN).key(SDLK_ESCAPE, 27).check([&] {
    // With the pop-up gone no layer lies above the screen layers, and the chooser is still the top
    // one of those.
    EXPECT_EQ(popup_id(), "<none>");
    EXPECT_EQ(screen_.helper().peek_screen_layer(), chooser);
    EXPECT_EQ(path(*chooser), "Game/Emulators");
  });
  // Escape on the chooser now: the given application, not one of Foo's packages.
  script_.key(SDLK_ESCAPE, 27);
  EXPECT_EQ(run(*chooser, given), given);
}

TEST_F(PndChooserTest, PopupLeftThenPickedAgainTakesThePickedPackage) {
  scan(catalogue());
  auto chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose", pnd_data_);
  // Walks down from the root: Game, then Emulators, then the "Foo" row.
  script_.type("G").key(SDLK_RETURN, 13).type("E").key(SDLK_RETURN, 13).type("F");
  // Return opens the pop-up and Home cancels it. Had the pop-up stayed open, the next Return would
  // have picked "foo.one".
  script_.key(SDLK_RETURN, 13).key(SDLK_HOME);
  script_.key(SDLK_RETURN, 13).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  EXPECT_EQ(id_of(run(*chooser, nullptr)), "foo.three|foo-iii");
}

// The loose application has no category to open, so the chooser falls back to the root list, where
// Utility is the only row.
TEST_F(PndChooserTest, ApplicationWithoutACategoryOpensTheRootList) {
  FakeApp loose{"loose"};
  loose.title = "Loose";
  scan({{"loose", "loose.pnd", {loose}},
        {"tools", "tools.pnd", {app("edit", "Editor", "Utility")}}});
  auto chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose", pnd_data_);
  auto given = app_of("loose", "loose");
  ASSERT_NE(given, nullptr);
  script_.check([&] {
    EXPECT_TRUE(chooser->get_current_selector()->get_is_root());
    EXPECT_EQ(selected(*chooser), "Utility");
  });
  // Home cancels the chooser as Escape does, so the given application comes back.
  script_.key(SDLK_HOME);
  EXPECT_EQ(run(*chooser, given), given);
}

// Each letter leads one level down, and the row for choosing the listed category then yields its
// path. At the root that path is "", a real answer and not a cancel.
TEST_F(PndChooserTest, CategoryChooserReturnsTheListedCategoryFromItsChooseItem) {
  const struct {
    const char* name;
    std::vector<std::string> letters;
    std::optional<std::string> expected;
  } cases[] = {
      {"root", {}, std::string("")},
      {"main category", {"G"}, std::string("Game")},
      {"subcategory", {"G", "S"}, std::string("Game/Shooter")},
  };
  scan(catalogue());
  for (const auto& c : cases) {
    auto chooser = std::make_shared<PndCategoryChooser>("category_chooser", "Category", pnd_data_);
    // At the root there is no ".." row, so the choose row comes first and is selected at once. Its
    // item value is empty, unlike its displayed name.
    script_.check([&] {
      EXPECT_EQ(chooser->get_current_selector()->get_id(), "category_selector");
      EXPECT_EQ(selected(*chooser), "");
      EXPECT_TRUE(chooser->get_current_selector()->get_is_choose_item_selected());
      EXPECT_EQ(names(*chooser->get_current_selector()),
                (Names{"(Choose this category)", "Game", "Utility"}));
    });
    for (const auto& letter : c.letters) {
      // Entering a list selects its ".." item.
      script_.type(letter).key(SDLK_RETURN, 13).key(SDLK_DOWN);
    }
    // The checks hold c and chooser by reference, which works because run() plays them before this
    // pass of the loop ends.
    script_.check([&] {
      EXPECT_TRUE(chooser->get_current_selector()->get_is_choose_item_selected()) << c.name;
    });
    // Only the case with one letter stops in Game, the list whose rows are compared here.
    if (c.letters.size() == 1) {
      script_.check([&] {
        EXPECT_EQ(names(*chooser->get_current_selector()),
                  (Names{"..", "(Choose this category)", "Emulators", "Shooter"}));
      });
    }
    script_.key(SDLK_RETURN, 13);
    EXPECT_EQ(run(*chooser), c.expected) << c.name;
  }
}

// The applications of Game/Emulators are not listed, since this chooser offers categories only.
// Escape gives nullopt and not the category it was opened with.
TEST_F(PndChooserTest, CategoryChooserStartsOnTheChooseItemOfTheGivenCategory) {
  scan(catalogue());
  auto chooser = std::make_shared<PndCategoryChooser>("category_chooser", "Category", pnd_data_);
  script_.check([&] {
    EXPECT_EQ(path(*chooser), "Game/Emulators");
    EXPECT_TRUE(chooser->get_current_selector()->get_is_choose_item_selected());
    EXPECT_EQ(names(*chooser->get_current_selector()), (Names{"..", "(Choose this category)"}));
  });
  script_.key(SDLK_ESCAPE, 27);
  EXPECT_EQ(run(*chooser, "Game/Emulators"), std::nullopt);
}

// Return has no row to act on and leaves the chooser open, so the check after it still finds the
// empty list.
TEST_F(PndChooserTest, EmptyIndexShowsAnEmptyRootListThatOnlyEscapeLeaves) {
  scan({});
  auto app_chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose", pnd_data_);
  script_.key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(app_chooser->get_current_selector()->get_item_count(), 0u);
  });
  script_.key(SDLK_ESCAPE, 27);
  EXPECT_EQ(run(*app_chooser, nullptr), nullptr);
}

// The build's demo packages, found by the package library's own discovery: a package file with
// the arcade, another with the emulator, and an application folder with the viewer.
class PndChooserDemoTest : public PndChooserTest {
 protected:
  void SetUp() override {
    gchar* made = g_dir_make_tmp("zorvane-demo-pnds-XXXXXX", nullptr);
    temp_ = made;
    g_free(made);
    std::filesystem::create_directories(temp_ + "/conf");
    // The search path holds a wildcard for the media folder, so one line covers the demo media in
    // the build folder.
    Glib::file_set_contents(temp_ + "/conf/apps.conf", std::string("autodiscovery.searchpath = ") +
                                                           ZORVANE_BINARY_DIR +
                                                           "/pnd/demo/media/*/pandora/apps\n");
    // The library is set for the whole process, and its three folders lie under temp_, so the test
    // keeps away from the device's own configuration.
    LibPnd::Library::set(std::make_shared<LibPnd::DefaultLibrary>(
        LibPnd::DefaultLibrary::Settings{temp_ + "/conf", temp_ + "/mnt", temp_ + "/df"}));
    // Has to come before the rescan, so that packages cached under an earlier library are not
    // mixed with the demo ones.
    Pandora::Apps::clear_pnd_cache();
    // The provider's own index, as the fields will use it.
    pnd_data_ = Data::rescan_pnd_data();
  }
  // Undoes the process-wide changes of SetUp(), so that later tests do not meet the demo library
  // or its cached packages.
  void TearDown() override {
    Pandora::Apps::clear_pnd_cache();
    LibPnd::Library::set(nullptr);
    std::error_code ignored;
    // With an error code a folder that cannot be removed does not throw, so the cleanup cannot
    // fail the test.
    std::filesystem::remove_all(temp_, ignored);
  }

  std::string temp_;
};

TEST_F(PndChooserDemoTest, DemoEmulatorChosenThroughItsCategories) {
  // No index is passed, so the chooser uses the provider's own, which SetUp() has just rescanned.
  auto chooser = std::make_shared<PndAppChooser>("app_chooser", "Choose an application");
  script_.check([&] {
    EXPECT_EQ(names(*chooser->get_current_selector()), (Names{"Game", "Graphics", "System"}));
  });
  // "S" leads to System, whose list opens on ".."; one step down is Emulator, and Return enters
  // it.
  script_.type("S").key(SDLK_RETURN, 13).key(SDLK_DOWN).key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(path(*chooser), "System/Emulator");
    EXPECT_EQ(names(*chooser->get_current_selector()),
              (Names{"..", "Demo Emulator", "Demo Emulator Turbo"}));
  });
  script_.shot("pnd_app_chooser_demo");
  // Two steps down from ".." pass "Demo Emulator" and reach the Turbo entry of the same package,
  // so no package pop-up comes up.
  script_.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  EXPECT_EQ(id_of(run(*chooser, nullptr)), "zorvane.demo.emulator|demo-emulator-turbo");
}

TEST_F(PndChooserDemoTest, DemoCategoryChosenAndDemoViewerOpensOnItsOwnCategory) {
  auto categories = std::make_shared<PndCategoryChooser>("category_chooser", "Category");
  // Game and Graphics both start with "G". The search begins after the selected choose row, so
  // Game is found first.
  script_.type("G").key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(names(*categories->get_current_selector()),
              (Names{"..", "(Choose this category)", "ArcadeGame", "Editor"}));
  });
  // Two steps down from ".." reach ArcadeGame and Return enters it. There one step down is the
  // choose row, which the last Return takes.
  script_.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  EXPECT_EQ(run(*categories), std::optional<std::string>("Game/ArcadeGame"));

  // No package id is given, so the application id alone has to find the viewer.
  auto viewer = pnd_data_->get_app("demo-viewer", std::nullopt, Data::Packages::AppIdType::EXACT);
  ASSERT_NE(viewer, nullptr);
  auto apps = std::make_shared<PndAppChooser>("app_chooser", "Choose an application");
  script_.check([&] {
    EXPECT_EQ(path(*apps), "Graphics");
    EXPECT_EQ(selected(*apps), "Demo Viewer");
  });
  script_.key(SDLK_RETURN, 13);
  // Return on the preselected row gives back the same object, which shows that the chooser and
  // pnd_data_ share one index.
  EXPECT_EQ(run(*apps, viewer), viewer);
}

}  // namespace
