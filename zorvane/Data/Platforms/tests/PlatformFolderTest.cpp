/*
 * Checks the platform folder tree on its own and through the provider: the exact text it is stored
 * as, what reading forgives, and how folders and platforms are looked up. Trees are built in
 * memory with add_folder and add_node on the tree the provider holds, so nothing reaches the disk
 * until a test saves. Where a test is about reading, it either writes "platform_folders" by hand
 * before the tree is first asked for, or saves and calls restart() so that a new provider has to
 * load the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/AllGamesState.h"
#include "Data/GameBrowserAppearance.h"
#include "Data/GameBrowserViewData.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "testsupport/PlatformsFixture.h"

namespace {

using Data::Platforms::PlatformFolder;
using Data::Platforms::PlatformFolderData;
using Data::Platforms::PlatformNode;

std::vector<std::string> names(const Quillory::TypedEnumerable<std::shared_ptr<Platform>>& list) {
  std::vector<std::string> out;
  for (const auto& platform : list) out.push_back(platform->get_name().value_or("<none>"));
  return out;
}

// The list and the parent have to belong together, which is not checked here: pass the parent's
// own get_folders(), or the tree's top-level list with a null parent.
std::shared_ptr<PlatformFolder> add_folder(PlatformFolder::FolderList& list,
                                           const std::string& name,
                                           const std::shared_ptr<PlatformFolder>& parent) {
  auto folder = parent ? PlatformFolder::create(name, parent) : PlatformFolder::create_root(name);
  list.add(folder);
  return folder;
}

// The node is made with the same folder whose list takes it, so the two agree. The change stays in
// memory.
void add_node(const std::shared_ptr<PlatformFolder>& folder,
              const std::shared_ptr<Platform>& platform) {
  folder->get_platforms()->add(PlatformNode::create(platform, folder));
}

class PlatformFolderTest : public TestSupport::PlatformsFixture {};

TEST_F(PlatformFolderTest, TheTreeIsWrittenAsASequenceOfFolderMappings) {
  auto snes = saved_platform("Snes");
  auto tree = provider_->get_platform_folder_data();
  auto consoles = add_folder(*tree->get_folders(), "Consoles", nullptr);
  auto nintendo = add_folder(*consoles->get_folders(), "Nintendo", consoles);
  add_node(nintendo, snes);
  // The native platform is filed like any other and is written under its reserved id.
  add_node(nintendo, provider_->get_native_platform());
  // One platform may stand in several folders: snes is now in Consoles and in Nintendo.
  add_node(consoles, snes);
  auto appearance = std::make_shared<Data::GameBrowserAppearance>();
  appearance->set_font(std::string("/fonts/a.ttf"));
  appearance->set_font_size(12);
  nintendo->set_appearance(appearance);
  add_folder(*tree->get_folders(), "Empty", nullptr);
  ASSERT_TRUE(provider_->save_platform_folder_data());
  // The whole text is compared, so the order of the keys counts: name, appearance, folders,
  // platforms. A folder without an appearance gets no such key, while empty lists are still
  // written, as [].
  EXPECT_EQ(config_->read("platform_folders"),
            "- name: Consoles\n"
            "  folders:\n"
            "  - name: Nintendo\n"
            "    appearance:\n"
            "      font: /fonts/a.ttf\n"
            "      font-size: 12\n"
            "    folders: []\n"
            "    platforms:\n"
            "    - snes\n"
            "    - native_platform\n"
            "  platforms:\n"
            "  - snes\n"
            "- name: Empty\n"
            "  folders: []\n"
            "  platforms: []\n\n");

  restart();
  auto read = provider_->get_platform_folder_data();
  auto again = read->get_folder("Consoles/Nintendo");
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->get_appearance(), nullptr);
  EXPECT_EQ(again->get_appearance()->get_font(), std::string("/fonts/a.ttf"));
  EXPECT_EQ(again->get_platforms()->size(), 2);
  // Compared as pointers: the id in the file leads to the instance the provider holds, not to a
  // second native platform.
  EXPECT_EQ(again->get_platforms()->get(1)->get_platform(), provider_->get_native_platform());
  // The file has no key for the parent; the link has to be made from the nesting while reading.
  EXPECT_EQ(again->get_parent(), read->get_folder("Consoles"));
}

TEST_F(PlatformFolderTest, ReadingSkipsUnnamedFoldersAndUnknownPlatforms) {
  saved_platform("Snes");
  // Each entry breaks one rule. The folder with an empty name and the one without a name go
  // together with their subfolders, which are not moved up. The id "removed" has no platform file,
  // and "Odd" has a value of the wrong kind under every key but its name.
  config_->write("platform_folders",
                 "- name: Kept\n"
                 "  folders:\n"
                 "  - name: ''\n"
                 "    folders:\n"
                 "    - name: Lost\n"
                 "  - folders:\n"
                 "    - name: AlsoLost\n"
                 "  - name: Inner\n"
                 "    platforms: [removed]\n"
                 "  platforms: [snes, removed, native_platform]\n"
                 "- plain scalar\n"
                 "- name: Odd\n"
                 "  appearance: not a mapping\n"
                 "  folders: not a sequence\n"
                 "  platforms: {not: a sequence}\n");
  auto tree = provider_->get_platform_folder_data();
  std::vector<std::string> paths;
  for (const auto& folder : tree->get_all_folders()) paths.push_back(folder->path());
  // A folder comes before its subfolders, and these before the next top-level folder.
  EXPECT_EQ(paths, (std::vector<std::string>{"Kept", "Kept/Inner", "Odd"}));
  auto kept = tree->get_folder("Kept");
  // Of the three ids listed, "removed" drops out and the other two keep their order, so the native
  // platform moves from position 2 to 1.
  ASSERT_EQ(kept->get_platforms()->size(), 2);
  EXPECT_EQ(kept->get_platforms()->get(0)->get_name(), std::string("Snes"));
  EXPECT_EQ(kept->get_platforms()->get(1)->get_name(), std::string("Pandora"));
  // A folder whose platforms are all unknown stays, with an empty list.
  EXPECT_TRUE(tree->get_folder("Kept/Inner")->get_platforms()->is_empty());
  // A value of the wrong kind counts as not given; it costs neither the folder nor the rest of the
  // tree.
  EXPECT_EQ(tree->get_folder("Odd")->get_appearance(), nullptr);
}

// The text parses, but its root is a mapping. The caller still gets a tree it can use without a
// null check.
TEST_F(PlatformFolderTest, ARootThatIsNoSequenceLeavesAnEmptyTree) {
  config_->write("platform_folders", "name: Consoles\n");
  auto tree = provider_->get_platform_folder_data();
  EXPECT_TRUE(tree->get_folders()->is_empty());
}

TEST_F(PlatformFolderTest, PlatformListsAreDistinctSortedAndIncludeTheNativePlatform) {
  // The lower-case name makes the caseless order visible: by bytes, "snes" would come after "ZX
  // Spectrum".
  auto snes = saved_platform("snes");
  auto atari = saved_platform("Atari");
  auto zx = saved_platform("ZX Spectrum");
  auto tree = provider_->get_platform_folder_data();
  auto consoles = add_folder(*tree->get_folders(), "Consoles", nullptr);
  auto nintendo = add_folder(*consoles->get_folders(), "Nintendo", consoles);
  auto home = add_folder(*tree->get_folders(), "Home", nullptr);
  add_node(consoles, zx);
  add_node(nintendo, snes);
  add_node(home, snes);
  add_node(home, atari);

  // Null asks for the whole list. "Pandora" is in it though no folder holds it, and snes appears
  // once though two folders do.
  EXPECT_EQ(names(tree->get_all_platforms(nullptr)),
            (std::vector<std::string>{"Atari", "Pandora", "snes", "ZX Spectrum"}));
  // With a folder given, its subfolders count too: ZX Spectrum is from Consoles itself, snes from
  // Nintendo below it. The native platform is not added here.
  EXPECT_EQ(names(tree->get_all_platforms(consoles.get())),
            (std::vector<std::string>{"snes", "ZX Spectrum"}));
  EXPECT_EQ(names(consoles->get_all_platforms()), names(tree->get_all_platforms(consoles.get())));
  // snes is in Nintendo and in Home; the folder met first on the way down the tree is the answer.
  EXPECT_EQ(tree->get_folder_with_platform(snes.get()), nintendo);
  EXPECT_EQ(tree->get_folder_with_platform(atari.get()), home);
  EXPECT_EQ(tree->get_folder_with_platform(provider_->get_native_platform().get()), nullptr);
  // Unlike get_all_platforms, the index looks at the folder's own list and not below it, so snes
  // in Nintendo gives -1.
  EXPECT_EQ(consoles->index_of_platform(snes.get()), -1);
  EXPECT_EQ(home->index_of_platform(atari.get()), 1);
}

TEST_F(PlatformFolderTest, FoldersAreFoundByTheirExactPath) {
  auto tree = PlatformFolderData::create();
  auto a = add_folder(*tree->get_folders(), "A", nullptr);
  auto b = add_folder(*a->get_folders(), "B", a);
  // A name that itself holds a slash: path() gives it unchanged, as "A/C/D", but get_folder
  // answers null for that path.
  auto slash = add_folder(*a->get_folders(), "C/D", a);
  const struct {
    const char* path;
    std::shared_ptr<PlatformFolder> expected;
  } cases[] = {
      {"A", a},          {"A/B", b},         {"a/B", nullptr}, {"", nullptr},
      {"A/B/", nullptr}, {"A/C/D", nullptr}, {"B", nullptr},
  };
  // The path is added to the message, so that a failure tells which row it came from.
  for (const auto& c : cases) EXPECT_EQ(tree->get_folder(c.path), c.expected) << c.path;
  EXPECT_EQ(b->path(), "A/B");
  EXPECT_EQ(slash->path(), "A/C/D");
}

// The tree is never saved here, so the folder can be found only in the tree the provider holds in
// memory.
TEST_F(PlatformFolderTest, TheRecordedFolderViewIsResolvedInTheProvidersTree) {
  auto tree = provider_->get_platform_folder_data();
  auto consoles = add_folder(*tree->get_folders(), "Consoles", nullptr);
  Data::AllGamesState state;
  state.set_view_type(Data::GameBrowserViewType::PLATFORM_FOLDER);
  state.set_view_platform_folder(std::string("Consoles"));
  EXPECT_EQ(state.get_view()->get_platform_folder(), consoles);
  // A recorded path that names no folder gives the browser view instead of a view without a
  // folder.
  state.set_view_platform_folder(std::string("Handhelds"));
  EXPECT_EQ(state.get_view()->get_view_type(), Data::GameBrowserViewType::BROWSER);
  // For another view type the recorded path plays no part, even though "Handhelds" still leads
  // nowhere.
  state.set_view_type(Data::GameBrowserViewType::FAVORITES);
  EXPECT_EQ(state.get_view()->get_name(), "Favorites");
}

// The answer is the error text, or nothing when the counts are fine; one child of either kind is
// enough. Saving the tree does not apply this rule, as the first test stores a folder with
// neither. The text is compared word for word, so a change to the message has to be made here too.
TEST_F(PlatformFolderTest, AFolderNeedsASubfolderOrAPlatform) {
  EXPECT_EQ(PlatformFolder::validate_children(0, 0),
            std::string("At least on child folder or platform is required."));
  EXPECT_EQ(PlatformFolder::validate_children(1, 0), std::nullopt);
  EXPECT_EQ(PlatformFolder::validate_children(0, 1), std::nullopt);
}

}  // namespace
