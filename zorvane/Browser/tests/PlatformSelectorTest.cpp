/*
 * Checks the two lists that platforms are picked from: PlatformSelector, a flat list of platforms,
 * and PlatformFolderSelector, which shows the root or one folder of the platform tree. The tests
 * build platforms and folders in the provider's data first and create the selector afterwards, as
 * its items are gathered on creation and again on rebuild(). They then compare item names, in
 * which a trailing slash or " >" tells how an item is shown, and follow the selection through
 * searches, filters and rebuilds. A HarnessScreen lives for the length of a test.
 */
#include "Browser/PlatformSelector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Browser/PlatformFolderSelector.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/PlatformsFixture.h"

namespace {

using Browser::PlatformFolderSelector;
using Browser::PlatformSelector;
using Data::Platforms::PlatformFolder;
using Data::Platforms::PlatformNode;
using Names = std::vector<std::string>;

// Walks the items by their own index, so a filter does not shorten the result and the selection
// stays untouched.
Names names_of(Browser::Selector& selector) {
  Names names;
  for (int i = 0; i < selector.get_item_count(); ++i) names.push_back(selector.get_item_name(i));
  return names;
}

// Shown items, in display order.
Names shown_names(Browser::Selector& selector) {
  Names names;
  for (int d = 0; d < selector.get_display_item_count(); ++d) {
    selector.select_display_item(d, false);
    names.push_back(selector.get_item_name(selector.get_selected_index()));
  }
  return names;
}

class PlatformSelectorTest : public TestSupport::PlatformsFixture {
 protected:
  void SetUp() override {
    PlatformsFixture::SetUp();
    screen_ = std::make_unique<HarnessScreen>();
  }
  void TearDown() override {
    // Undoes SetUp() in reverse order: the screen was created after the platforms fixture and goes
    // before it.
    screen_.reset();
    PlatformsFixture::TearDown();
  }

  // Changes the folder data in memory without saving it, so a restart() would lose the folder.
  std::shared_ptr<PlatformFolder> add_root_folder(const std::string& name) {
    auto folder = PlatformFolder::create_root(name);
    provider_->get_platform_folder_data()->get_folders()->add(folder);
    return folder;
  }
  static std::shared_ptr<PlatformFolder> add_subfolder(
      const std::shared_ptr<PlatformFolder>& parent, const std::string& name) {
    // The link runs both ways: create() gives the child its parent, and add() puts it in the
    // parent's list. Without the second step a selector on the parent would not list it.
    auto folder = PlatformFolder::create(name, parent);
    parent->get_folders()->add(folder);
    return folder;
  }
  static void add_platform(const std::shared_ptr<PlatformFolder>& folder,
                           const std::shared_ptr<Platform>& platform) {
    // A folder holds nodes, not platforms. The node ties the platform to this folder and is what
    // selected_node() returns later.
    folder->get_platforms()->add(PlatformNode::create(platform, folder));
  }

  std::unique_ptr<HarnessScreen> screen_;
};

TEST_F(PlatformSelectorTest, ListsEveryPlatformCaselessWithTheNativePlatformAsFolders) {
  saved_platform("Snes");
  saved_platform("atari");
  auto selector = PlatformSelector::create("platforms", 20, 50);
  // By plain character order "atari" would come last, after the capitals. Pandora is the native
  // platform, listed although the test does not save it.
  EXPECT_EQ(names_of(*selector), (Names{"atari/", "Pandora/", "Snes/"}));
  EXPECT_EQ(selector->get_item_full_name(1), "Pandora/");
  EXPECT_EQ(selector->get_selected_index(), -1);
  EXPECT_EQ(selector->selected_platform(), nullptr);
}

TEST_F(PlatformSelectorTest, LettersFindNothingAndAFilterKeepsEveryPlatform) {
  saved_platform("Snes");
  saved_platform("atari");
  auto selector = PlatformSelector::create("platforms", 20, 50);
  // "s" would match Snes if this list were searched. The failed search leaves the selection at -1.
  EXPECT_FALSE(selector->select_item_starting_with("s", 0));
  EXPECT_EQ(selector->get_selected_index(), -1);
  // No name contains "zzz", yet the three platforms stay on display.
  selector->filter("zzz");
  EXPECT_EQ(selector->get_display_item_count(), 3);
}

TEST_F(PlatformSelectorTest, SelectPlatformFindsThatVeryObject) {
  auto snes = saved_platform("Snes");
  saved_platform("atari");
  saved_platform("Coleco");
  auto selector = PlatformSelector::create("platforms", 20, 50);
  ASSERT_EQ(names_of(*selector), (Names{"atari/", "Coleco/", "Pandora/", "Snes/"}));
  EXPECT_TRUE(selector->select_platform(*snes));
  EXPECT_EQ(selector->get_selected_index(), 3);
  EXPECT_EQ(selector->selected_platform(), snes);

  // The twin has the same name and id as the listed platform but is another object, so it is not
  // found, and the selection stays on Snes at 3.
  auto twin = new_platform("Snes");
  twin->set_id(*snes->get_id());
  EXPECT_FALSE(selector->select_platform(*twin));
  EXPECT_EQ(selector->get_selected_index(), 3);
}

TEST_F(PlatformSelectorTest, ARebuildSelectsThePlatformWithTheSameIdAgain) {
  auto snes = saved_platform("Snes");
  saved_platform("atari");
  auto selector = PlatformSelector::create("platforms", 20, 50);
  ASSERT_TRUE(selector->select_platform(*snes));
  ASSERT_EQ(selector->get_selected_index(), 2);
  // Amiga sorts first and moves Snes from 2 to 3. A selection kept by index would end up on
  // Pandora.
  saved_platform("Amiga");
  restart();
  int rebuilt = 0;
  selector->signal_rebuilt().connect([&] { ++rebuilt; });
  selector->rebuild();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(names_of(*selector), (Names{"Amiga/", "atari/", "Pandora/", "Snes/"}));
  EXPECT_EQ(selector->get_selected_index(), 3);
  // A new provider loads new objects: the selection follows the id, not the object.
  EXPECT_NE(selector->selected_platform(), snes);
  EXPECT_EQ(selector->selected_platform()->get_id(), snes->get_id());
}

TEST_F(PlatformSelectorTest, RootListShowsTheNativePlatformWhenNoFolderHoldsIt) {
  auto snes = saved_platform("Snes");
  add_platform(add_root_folder("Consoles"), snes);
  add_platform(add_root_folder("Handhelds"), saved_platform("Lynx"));
  auto selector = PlatformFolderSelector::create_root("platforms", 20, 50);
  EXPECT_EQ(selector->get_folder(), nullptr);
  // Folders end in a slash and platforms in " >". The native platform follows the folders and
  // takes index 2.
  EXPECT_EQ(names_of(*selector), (Names{"Consoles/", "Handhelds/", "Pandora >"}));
  EXPECT_TRUE(selector->select_platform(*provider_->get_native_platform()));
  EXPECT_EQ(selector->get_selected_index(), 2);
  // ROM platforms stand at the root only inside their folders.
  EXPECT_FALSE(selector->select_platform(*snes));
}

TEST_F(PlatformSelectorTest, RootListLeavesOutTheNativePlatformThatAFolderHolds) {
  auto consoles = add_root_folder("Consoles");
  // The native platform sits one level down, in Consoles/Own, so the check has to look through
  // subfolders and not just the root folders.
  add_platform(add_subfolder(consoles, "Own"), provider_->get_native_platform());
  add_root_folder("Handhelds");
  auto selector = PlatformFolderSelector::create_root("platforms", 20, 50);
  EXPECT_EQ(names_of(*selector), (Names{"Consoles/", "Handhelds/"}));
}

TEST_F(PlatformSelectorTest, AFolderListsItsSubfoldersThenItsPlatforms) {
  auto folder = add_root_folder("Arcades");
  add_subfolder(folder, "Arcade");
  add_platform(folder, saved_platform("Mame"));
  auto neo = saved_platform("Neo Geo");
  add_platform(folder, neo);
  add_platform(folder, saved_platform("Cps"));
  auto selector = PlatformFolderSelector::create(folder, "folder", 20, 50);
  EXPECT_EQ(selector->get_folder(), folder);
  // Platforms keep the folder's own order.
  EXPECT_EQ(names_of(*selector), (Names{"Arcade/", "Mame >", "Neo Geo >", "Cps >"}));
  EXPECT_TRUE(selector->select_platform(*neo));
  EXPECT_EQ(selector->get_selected_index(), 2);
  auto node = std::dynamic_pointer_cast<PlatformNode>(selector->selected_node());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->get_platform(), neo);

  // Platforms are searched, folders are not.
  EXPECT_TRUE(selector->select_item_starting_with("c", 0));
  EXPECT_EQ(selector->get_selected_index(), 3);
  EXPECT_FALSE(selector->select_item_starting_with("arc", 0));
  // The folder stays on display although "neo" is not in its name; the filter drops Mame and Cps.
  selector->filter("neo");
  EXPECT_EQ(shown_names(*selector), (Names{"Arcade/", "Neo Geo >"}));
}

TEST_F(PlatformSelectorTest, ARebuildSelectsTheFirstNodeOfTheSameName) {
  auto folder = add_root_folder("Arcades");
  add_subfolder(folder, "Neo");
  add_subfolder(folder, "Mame");
  add_platform(folder, saved_platform("Cps"));
  auto selector = PlatformFolderSelector::create(folder, "folder", 20, 50);
  // Item 1 is Mame, after Neo at 0.
  ASSERT_TRUE(selector->select_item(1, false));
  // A folder of that name is added in front of it.
  folder->get_folders()->insert(0, PlatformFolder::create(std::string("Mame"), folder));
  selector->rebuild();
  EXPECT_EQ(names_of(*selector), (Names{"Mame/", "Neo/", "Mame/", "Cps >"}));
  // The folder selected before now stands at 2, but the new Mame at 0 is the first match. Folders
  // are found again by name, so among equal names the selection can move to another folder.
  EXPECT_EQ(selector->get_selected_index(), 0);
  EXPECT_EQ(selector->selected_node(), folder->get_folders()->get(0));
}

TEST_F(PlatformSelectorTest, ANullFolderYieldsNoSelector) {
  // A null folder is answered with a null selector, not with the root list; that one comes from
  // create_root().
  EXPECT_EQ(PlatformFolderSelector::create(nullptr, "folder", 20, 50), nullptr);
}

}  // namespace
