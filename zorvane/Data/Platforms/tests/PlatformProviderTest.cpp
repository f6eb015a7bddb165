/*
 * Drives the provider through its public calls and checks both what it answers and which files it
 * leaves below the configuration folder. Most tests follow one pattern: save or write files, act,
 * then look at the files and often call restart() to see what a new provider makes of them. A kill
 * in the middle of a save is played by a step hook that throws Stopped; the restart after it drops
 * the half-changed state in memory, so that only the files count. Refused or failed saves are
 * checked for leaving ids, files and lists as they were.
 */
#include <gtest/gtest.h>

#include <giomm/init.h>
#include <glib/gstdio.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "libquillory/testing/CreatedNames.h"
#include "testsupport/PlatformsFixture.h"
#include "testsupport/PndLibraryFixture.h"

namespace {

// Thrown by a save step hook: the save ends there, as a kill would end it.
struct Stopped {};

using Data::Platforms::NativePlatformCategory;
using Data::Platforms::PlatformFolder;
using Data::Platforms::PlatformNode;

class PlatformProviderTest : public TestSupport::PlatformsFixture {
 protected:
  std::vector<std::string> all_names() {
    std::vector<std::string> out;
    for (const auto& platform : provider_->get_all_platforms()) {
      out.push_back(platform->get_name().value_or("<none>"));
    }
    return out;
  }
  // A tree with one folder holding platform.
  void file_in_folder(const std::shared_ptr<Platform>& platform) {
    // Works on the held tree and adds to it, so a second call in one test would give a second
    // "Consoles".
    auto tree = provider_->get_platform_folder_data();
    auto folder = PlatformFolder::create_root(std::string("Consoles"));
    folder->get_platforms()->add(PlatformNode::create(platform, folder));
    tree->get_folders()->add(folder);
    // A failed ASSERT in a helper ends the helper only; the calling test would go on.
    ASSERT_TRUE(provider_->save_platform_folder_data());
  }
};

TEST_F(PlatformProviderTest, AMissingFolderTreeIsEmptyAndNotWritten) {
  EXPECT_TRUE(provider_->get_platform_folder_data()->get_folders()->is_empty());
  // Asking for the tree must not create its file; an empty tree that nobody saved stays in memory.
  EXPECT_FALSE(config_->exists("platform_folders"));
  int changes = 0;
  provider_->signal_platform_folders_changed().connect([&] { ++changes; });
  EXPECT_TRUE(provider_->save_platform_folder_data());
  // The signal follows the save, whether or not the tree was changed before it.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(config_->read("platform_folders"), "[]\n\n");
}

TEST_F(PlatformProviderTest, TheFirstNativePlatformIsSavedWithTheGameCategory) {
  auto native = provider_->get_native_platform();
  EXPECT_EQ(native->get_id(), std::string("native_platform"));
  EXPECT_EQ(native->get_name(), std::string("Pandora"));
  // No save was asked for up to here: with no file stored, the first request both makes the
  // default platform and writes it. Neither the name nor the id is part of the text.
  EXPECT_EQ(config_->read("native_platform"),
            "categories:\n"
            "- name: Game\n"
            "  excluded-subcategories: []\n"
            "  excluded-apps: []\n\n");
  EXPECT_EQ(provider_->get_platform("native_platform"), native);

  // These lines change the held object only; the file follows with save_native_platform below.
  native->get_categories()->get(0)->get_excluded_apps()->add("chess");
  native->get_categories()->add(NativePlatformCategory::create(std::string("Emulators")));
  std::string error;
  ASSERT_TRUE(provider_->save_native_platform(&error)) << error;
  restart();
  auto read = provider_->get_native_platform();
  // The old object is still held by the test, so its address cannot be used again and the
  // comparison is reliable. What follows therefore comes from the file.
  EXPECT_NE(read, native);
  EXPECT_EQ(read->get_name(), std::string("Pandora"));
  ASSERT_EQ(read->get_categories()->size(), 2);
  EXPECT_EQ(read->get_categories()->get(0)->get_excluded_apps()->to_vector(),
            (std::vector<std::string>{"chess"}));
  EXPECT_EQ(read->get_categories()->get(1)->get_name(), std::string("Emulators"));
  EXPECT_TRUE(read->get_categories()->get(1)->get_excluded_subcategories()->is_empty());
}

TEST_F(PlatformProviderTest, ADamagedNativePlatformIsKeptAsideAndNotOverwritten) {
  // Readable text, but a sequence where a mapping is needed; that counts as damaged just like text
  // that does not parse.
  config_->write("native_platform", "- not\n- a mapping\n");
  auto native = provider_->get_native_platform();
  ASSERT_EQ(native->get_categories()->size(), 1);
  EXPECT_EQ(native->get_categories()->get(0)->get_name(), std::string("Game"));
  // The damaged file is moved away and the default is not written in its place, unlike when no
  // file was there. The content the user had survives under the hidden name.
  EXPECT_FALSE(config_->exists("native_platform"));
  EXPECT_EQ(config_->read(".native_platform.damaged"), "- not\n- a mapping\n");
}

// Each start that finds the file damaged again sets that copy aside under a name of its own.
TEST_F(PlatformProviderTest, ADamagedFileNeverReplacesACopySetAsideEarlier) {
  // Both files the provider keeps in the configuration folder follow the same rule, so each row
  // gives a file and the call that loads it.
  const struct {
    const char* file;
    std::function<void(Data::Platforms::PlatformProvider&)> read;
  } cases[] = {
      {"native_platform", [](auto& provider) { provider.get_native_platform(); }},
      {"platform_folders", [](auto& provider) { provider.get_platform_folder_data(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string aside = std::string(".") + c.file + ".damaged";
    // Each text lacks its closing bracket and differs from the others, so the copies can be told
    // apart. The file is written before the restart, and it is the read afterwards that sets it
    // aside and frees its name for the next round.
    for (const std::string text : {"- [first\n", "- [second\n", "- [third\n"}) {
      config_->write(c.file, text);
      restart();
      c.read(*provider_);
    }
    // The oldest copy keeps the plain name and later ones are numbered from 2: first, ".2", ".3".
    EXPECT_EQ(config_->read(aside), "- [first\n");
    EXPECT_EQ(config_->read(aside + ".2"), "- [second\n");
    EXPECT_EQ(config_->read(aside + ".3"), "- [third\n");
  }
}

TEST_F(PlatformProviderTest, ANativePlatformTypeKeyInTheFileIsIgnored) {
  config_->write("native_platform", "platform-type: native\ncategories:\n- name: Emulators\n");
  auto native = provider_->get_native_platform();
  // "Emulators" and not the default "Game" shows that the file was used in spite of the additional
  // key.
  ASSERT_EQ(native->get_categories()->size(), 1);
  EXPECT_EQ(native->get_categories()->get(0)->get_name(), std::string("Emulators"));
}

TEST_F(PlatformProviderTest, PlatformsAreListedByNameWithTheNativePlatform) {
  saved_platform("nes");
  saved_platform("Atari");
  saved_platform("Zx");
  saved_platform("PC Engine");
  // By bytes the order would be Atari, PC Engine, Pandora, Zx, nes. Without regard to case,
  // "Pandora" comes before "PC Engine" and "nes" moves up to second place.
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Atari", "nes", "Pandora", "PC Engine", "Zx"}));
  restart();
  // The first list was kept up to date while saving, this one is built from the files; both have
  // to agree.
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Atari", "nes", "Pandora", "PC Engine", "Zx"}));
}

TEST_F(PlatformProviderTest, AnUnreadablePlatformFileIsSkippedAndItsIdStaysTaken) {
  saved_platform("Atari");
  // This file does not parse, while the next one does and is passed over for its leading dot
  // alone.
  config_->write("Platform/broken", "name: [unclosed\n");
  config_->write("Platform/.hidden", "name: Hidden\n");
  restart();
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Atari", "Pandora"}));
  std::string error;
  // No loaded platform has the id "broken", so the refusal must come from the file itself. Without
  // that check the save would write over a file the user may still want to repair.
  EXPECT_FALSE(provider_->save_platform(new_platform("Broken"), "broken", &error));
  EXPECT_EQ(error, "Conflict with existing platform (id broken)");
  EXPECT_EQ(config_->read("Platform/broken"), "name: [unclosed\n");
}

TEST_F(PlatformProviderTest, SavingRefusesEmptyTakenAndReservedIds) {
  // Kept in a variable because the end of the test saves the same platform again under its own id.
  auto snes = saved_platform("Snes");
  const struct {
    const char* name;
    const char* expected_error;
  } cases[] = {
      {"!!!", "Bad platform id"},
      {"S.N.E.S", "Conflict with existing platform (id snes)"},
      {"native_platform", "Conflict with existing platform (id native_platform)"},
  };
  for (const auto& c : cases) {
    // generate_id is used without a check for null, so each name in the table has to give an id,
    // if only one that is refused. "S.N.E.S" loses its dots and case and becomes "snes", which is
    // taken.
    auto platform = new_platform(c.name);
    std::string error;
    EXPECT_FALSE(provider_->save_platform(platform, *platform->generate_id(), &error)) << c.name;
    EXPECT_EQ(error, c.expected_error);
    // A refused platform gets no id, so it can still be saved as new.
    EXPECT_EQ(platform->get_id(), std::nullopt);
  }
  std::string error;
  // An id of nothing but blanks is treated as an empty one.
  EXPECT_FALSE(provider_->save_platform(new_platform("x"), "  \t", &error));
  EXPECT_EQ(error, "Bad platform id");
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Pandora", "Snes"}));

  int rescans = 0;
  // Counts rescans of snes alone, so the number does not depend on other platforms.
  provider_->signal_platform_rescanned().connect(
      [&](const std::shared_ptr<Platform>& platform) { rescans += platform == snes; });
  // The id is taken, but by this very platform, so it is no conflict and the save goes through.
  EXPECT_TRUE(provider_->save_platform(snes, "snes", &error)) << error;
  EXPECT_EQ(rescans, 1);
}

// The listing skips hidden names, so such a platform would be saved and never seen again.
TEST_F(PlatformProviderTest, AnIdBeginningWithADotIsRefused) {
  auto platform = new_platform("Hidden");
  std::string error;
  // One ordinary hidden name, the dot alone, and a name with two dots: the first character
  // decides.
  for (const std::string id : {".x", ".", "..hidden"}) {
    EXPECT_FALSE(provider_->save_platform(platform, id, &error)) << id;
    EXPECT_EQ(error, "Bad platform id (id " + id + "): an id may not begin with \".\"");
    EXPECT_EQ(platform->get_id(), std::nullopt);
  }
  EXPECT_FALSE(config_->exists("Platform/.x"));
  // The same object can be saved after the refusals. It now has an id, so the next call would be a
  // rename, and its refusal has to leave both the old id and the old file.
  ASSERT_TRUE(provider_->save_platform(platform, "hidden", &error)) << error;
  EXPECT_FALSE(provider_->save_platform(platform, ".hidden", &error));
  EXPECT_EQ(platform->get_id(), std::string("hidden"));
  EXPECT_TRUE(config_->exists("Platform/hidden"));
  EXPECT_FALSE(config_->exists("Platform/.hidden"));
}

// A save killed before its rename leaves its temporary file, holding a whole platform.
TEST_F(PlatformProviderTest, TheTemporaryFileOfAnUnfinishedSaveIsNoPlatform) {
  auto nes = saved_platform("Nes");
  std::string leftover;
  {
    // The temporary name is learnt from a real save and not spelled out here, so the test stays
    // right if the store names its files differently.
    TestSupport::CreatedNames created(config_->file("Platform"));
    std::string error;
    ASSERT_TRUE(provider_->save_platform(nes, "nes", &error)) << error;
    leftover = created.only_other_than("nes");
  }
  // A complete copy of a valid platform: if the name were not recognised, the platform would be
  // listed from this file as well.
  config_->write("Platform/" + leftover, config_->read("Platform/nes"));
  restart();
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Nes", "Pandora"}));
  // The leftover is not merely passed over; after the new start it is gone.
  EXPECT_FALSE(config_->exists("Platform/" + leftover)) << leftover;
}

TEST_F(PlatformProviderTest, RenamingWritesTheNewFileRemovesTheOldOneAndResavesTheTree) {
  auto snes = saved_platform("Snes");
  file_in_folder(snes);
  // Setting the name moves nothing. The rename happens in the save, which finds the new id
  // "supernes" differing from the stored "snes".
  snes->set_name(std::string("Super NES"));
  int rescans = 0;
  provider_->signal_platform_rescanned().connect(
      [&](const std::shared_ptr<Platform>&) { ++rescans; });
  std::string error;
  ASSERT_TRUE(provider_->save_platform(snes, *snes->generate_id(), &error)) << error;
  EXPECT_EQ(snes->get_id(), std::string("supernes"));
  EXPECT_TRUE(config_->exists("Platform/supernes"));
  EXPECT_FALSE(config_->exists("Platform/snes"));
  // The object stays the same across the rename; only the id it is found under changes.
  EXPECT_EQ(provider_->get_platform("supernes"), snes);
  EXPECT_EQ(provider_->get_platform("snes"), nullptr);
  // The test did not save the tree after the rename, so this line was written by save_platform
  // itself.
  EXPECT_NE(config_->read("platform_folders").find("- supernes\n"), std::string::npos);
  // However many file steps a rename takes, the platform is rescanned once.
  EXPECT_EQ(rescans, 1);
}

TEST_F(PlatformProviderTest, ARenameRemovesTheOldGameListCacheAndKeepsTheOthers) {
  Gio::init();
  auto snes = saved_platform("Snes");
  saved_platform("Nes");
  config_->write("GameListCache/snes/children", "games: []\n");
  // A cache file one folder deeper: removing the old cache has to take subfolders with it.
  config_->write("GameListCache/snes/Homebrew/children", "games: []\n");
  // Belongs to another platform and must outlive the rename.
  config_->write("GameListCache/nes/children", "games: []\n");
  snes->set_name(std::string("Super NES"));
  std::string error;
  ASSERT_TRUE(provider_->save_platform(snes, "supernes", &error)) << error;
  EXPECT_FALSE(config_->exists("GameListCache/snes"));
  EXPECT_EQ(config_->read("GameListCache/nes/children"), "games: []\n");
}

// The tree cannot be stored: the platform keeps its file and the folder that names it.
TEST_F(PlatformProviderTest, ARenameWhoseTreeCannotBeStoredKeepsTheOldFile) {
  auto snes = saved_platform("Snes");
  file_in_folder(snes);
  const std::string tree = config_->read("platform_folders");
  // The text from before the rename, to show below that the file was not even rewritten.
  const std::string stored = config_->read("Platform/snes");
  // A folder where the file belongs: the store cannot write over it.
  ASSERT_EQ(g_remove(config_->file("platform_folders").c_str()), 0);
  config_->write("platform_folders/keep", "");
  snes->set_name(std::string("Super NES"));
  std::string error;
  EXPECT_FALSE(provider_->save_platform(snes, "supernes", &error));
  EXPECT_FALSE(error.empty());
  // The tree is stored before the platform's file is touched. When that first step fails, the id,
  // the file and the lookup are all still those of "snes".
  EXPECT_EQ(snes->get_id(), std::string("snes"));
  EXPECT_EQ(config_->read("Platform/snes"), stored);
  EXPECT_FALSE(config_->exists("Platform/supernes"));
  EXPECT_EQ(provider_->get_platform("snes"), snes);
}

// Each step of a rename is a point a kill can fall on: the next start finds the platform in its
// folder under one of its names, from one file, and renames it again.
class PlatformRenameStopTest
    : public PlatformProviderTest,
      public ::testing::WithParamInterface<
          std::pair<Data::Platforms::PlatformProvider::SaveStep, std::string>> {};

TEST_P(PlatformRenameStopTest, TheNextStartShowsThePlatformInItsFolderAndRenamesIt) {
  // The step to stop at, and the name the platform is expected to show after the next start.
  const auto [step, shown] = GetParam();
  auto snes = saved_platform("Snes");
  file_in_folder(snes);
  snes->set_name(std::string("Super NES"));
  // The capture has an initialiser because step is a structured binding, which C++17 does not let
  // a lambda capture by name.
  provider_->set_save_step_hook([step = step](auto reached) {
    if (reached == step) throw Stopped{};
  });
  // The exception leaves save_platform at the step, so none of the later steps are carried out.
  EXPECT_THROW(provider_->save_platform(snes, "supernes"), Stopped);

  restart();
  auto folder = provider_->get_platform_folder_data()->get_folder("Consoles");
  ASSERT_NE(folder, nullptr);
  // At some steps the stored tree names the old and the new id. Only one of them has a file, and
  // the other is skipped on reading, so the folder shows a single platform.
  ASSERT_EQ(folder->get_platforms()->size(), 1);
  auto platform = folder->get_platforms()->get(0)->get_platform();
  EXPECT_EQ(platform->get_name(), std::string(shown));
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Pandora", shown}));
  // Two bools that differ: exactly one of the files exists, neither both nor none.
  EXPECT_NE(config_->exists("Platform/snes"), config_->exists("Platform/supernes")) << "one file";

  // A third name, so that whatever the stopped rename left under either earlier id would show up
  // below.
  platform->set_name(std::string("Super Famicom"));
  std::string error;
  ASSERT_TRUE(provider_->save_platform(platform, *platform->generate_id(), &error)) << error;
  restart();
  folder = provider_->get_platform_folder_data()->get_folder("Consoles");
  ASSERT_EQ(folder->get_platforms()->size(), 1);
  EXPECT_EQ(folder->get_platforms()->get(0)->get_platform()->get_id(), std::string("superfamicom"));
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Pandora", "Super Famicom"}));
  EXPECT_FALSE(config_->exists("Platform/snes"));
  EXPECT_FALSE(config_->exists("Platform/supernes"));
}

// The name shown comes from the text in the file, not from the file's name. At FILE_MOVED the file
// is already called "supernes" but still holds the old text, so "Snes" is expected; from
// FILE_WRITTEN on it is "Super NES".
INSTANTIATE_TEST_SUITE_P(
    EachStep, PlatformRenameStopTest,
    ::testing::Values(
        std::pair{Data::Platforms::PlatformProvider::SaveStep::TREE_NAMES_NEW_ID, std::string("Snes")},
        std::pair{Data::Platforms::PlatformProvider::SaveStep::FILE_MOVED, std::string("Snes")},
        std::pair{Data::Platforms::PlatformProvider::SaveStep::FILE_WRITTEN, std::string("Super NES")},
        std::pair{Data::Platforms::PlatformProvider::SaveStep::TREE_WRITTEN, std::string("Super NES")}),
    // Named after the step, and the shown name held as a text, not a pointer that CTest's name
    // would print: a test's name is the same in every build.
    [](const ::testing::TestParamInfo<PlatformRenameStopTest::ParamType>& info) {
      using Step = Data::Platforms::PlatformProvider::SaveStep;
      // GoogleTest accepts only letters, digits and underscores in these names, and each must be
      // unique within the suite. A new step needs a case here and a row above.
      switch (info.param.first) {
        case Step::TREE_NAMES_NEW_ID: return std::string("TreeNamesNewId");
        case Step::FILE_MOVED: return std::string("FileMoved");
        case Step::FILE_WRITTEN: return std::string("FileWritten");
        case Step::TREE_WRITTEN: return std::string("TreeWritten");
      }
      // Reached only for a value without a case; the index keeps such names apart, as in "Step2".
      return std::string("Step") + std::to_string(info.index);
    });

// A platform the user makes while folders exist stands first in the first top-level folder, so
// the browser, its platform chooser and all games show it; without folders the tree stays away.
TEST_F(PlatformProviderTest, AMadePlatformIsFiledFirstInTheFirstFolderWhileFoldersExist) {
  auto nes = saved_platform("Nes");
  file_in_folder(nes);
  auto tree = provider_->get_platform_folder_data();
  // A second folder, to show that only the first one takes the new platform.
  tree->get_folders()->add(PlatformFolder::create_root(std::string("Handhelds")));
  ASSERT_TRUE(provider_->save_platform_folder_data());
  int changes = 0;
  // Connected after the saves above, so only the one made by add_platform is counted.
  provider_->signal_platform_folders_changed().connect([&] { ++changes; });
  auto arcade = new_platform("Arcade");
  std::string error;
  ASSERT_TRUE(provider_->add_platform(arcade, "arcade", &error)) << error;
  EXPECT_EQ(changes, 1);
  const std::string stored = config_->read("platform_folders");
  // The new id stands before the one that was there, not at the end of the list.
  EXPECT_NE(stored.find("  platforms:\n  - arcade\n  - nes\n"), std::string::npos) << stored;

  restart();
  tree = provider_->get_platform_folder_data();
  auto consoles = tree->get_folder("Consoles");
  ASSERT_EQ(consoles->get_platforms()->size(), 2);
  EXPECT_EQ(consoles->get_platforms()->get(0)->get_name(), std::string("Arcade"));
  EXPECT_TRUE(tree->get_folder("Handhelds")->get_platforms()->is_empty());
  // Arcade and Nes from the folder, and the native platform, which no folder holds.
  EXPECT_EQ(tree->get_all_platforms(nullptr).size(), 3);

  // Saved again, it stays where it stands.
  arcade = provider_->get_platform("arcade");
  // The platform is stored already, so it is not filed a second time and the tree's text stays
  // exactly the same.
  ASSERT_TRUE(provider_->add_platform(arcade, "arcade", &error)) << error;
  EXPECT_EQ(config_->read("platform_folders"), stored);
}

TEST_F(PlatformProviderTest, AMadePlatformWithoutFoldersLeavesTheTreeUnwritten) {
  std::string error;
  // With no folders there is nowhere to file the platform. The save succeeds all the same and does
  // not create a tree file.
  ASSERT_TRUE(provider_->add_platform(new_platform("Arcade"), "arcade", &error)) << error;
  EXPECT_TRUE(config_->exists("Platform/arcade"));
  EXPECT_FALSE(config_->exists("platform_folders"));
}

TEST_F(PlatformProviderTest, AMadePlatformWhoseTreeCannotBeStoredIsNotSaved) {
  file_in_folder(saved_platform("Nes"));
  // A folder takes the place of the tree's file, so that storing the tree fails.
  ASSERT_EQ(g_remove(config_->file("platform_folders").c_str()), 0);
  config_->write("platform_folders/keep", "");
  std::string error;
  EXPECT_FALSE(provider_->add_platform(new_platform("Arcade"), "arcade", &error));
  EXPECT_FALSE(error.empty());
  // The tree is stored before the platform's file is written, so the failure comes early enough to
  // leave no file.
  EXPECT_FALSE(config_->exists("Platform/arcade"));
  EXPECT_EQ(provider_->get_platform("arcade"), nullptr);
  // The node put into the held tree is taken out again; otherwise the folder would show a platform
  // that does not exist.
  EXPECT_EQ(provider_->get_platform_folder_data()->get_folder("Consoles")->get_platforms()->size(),
            1);
}

// Stopped once the tree names it, the platform is not there yet, and making it again works.
TEST_F(PlatformProviderTest, AMadePlatformStoppedBeforeItsFileCanBeMadeAgain) {
  file_in_folder(saved_platform("Nes"));
  // At this step the stored tree names "arcade" while its file has not been written.
  provider_->set_save_step_hook([](auto reached) {
    if (reached == Data::Platforms::PlatformProvider::SaveStep::TREE_NAMES_NEW_ID) throw Stopped{};
  });
  EXPECT_THROW(provider_->add_platform(new_platform("Arcade"), "arcade"), Stopped);
  restart();
  // Platforms are listed from their files, so a mere mention in the tree does not make one.
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Nes", "Pandora"}));
  std::string error;
  // No file stands under the id, so it is free and the save is not refused as a conflict.
  ASSERT_TRUE(provider_->add_platform(new_platform("Arcade"), "arcade", &error)) << error;
  restart();
  auto consoles = provider_->get_platform_folder_data()->get_folder("Consoles");
  // Two and not three: the mention left by the stopped attempt does not lead to a second node.
  ASSERT_EQ(consoles->get_platforms()->size(), 2);
  EXPECT_EQ(consoles->get_platforms()->get(0)->get_name(), std::string("Arcade"));
}

TEST_F(PlatformProviderTest, RenamingBeforeTheTreeIsReadKeepsThePlatformInIt) {
  auto snes = saved_platform("Snes");
  file_in_folder(snes);
  // The new provider has not been asked for its tree when the rename comes. The save has to load
  // it by itself, or the stored tree would go on naming "snes", an id without a file.
  restart();
  snes = provider_->get_platform("snes");
  ASSERT_NE(snes, nullptr);
  snes->set_name(std::string("Super NES"));
  ASSERT_TRUE(provider_->save_platform(snes, "supernes"));
  auto folder = provider_->get_platform_folder_data()->get_folder("Consoles");
  ASSERT_EQ(folder->get_platforms()->size(), 1);
  // The node leads to the very object that was renamed, not to a second one loaded from the file.
  EXPECT_EQ(folder->get_platforms()->get(0)->get_platform(), snes);
  EXPECT_NE(config_->read("platform_folders").find("- supernes\n"), std::string::npos);
}

TEST_F(PlatformProviderTest, AnUnreadableTreeIsNotOverwrittenByARename) {
  auto snes = saved_platform("Snes");
  config_->write("platform_folders", "- name: [unclosed\n");
  restart();
  // This first read meets text that does not parse: it sets the file aside and answers an empty
  // tree.
  EXPECT_TRUE(provider_->get_platform_folder_data()->get_folders()->is_empty());
  EXPECT_EQ(config_->read(".platform_folders.damaged"), "- name: [unclosed\n");
  snes = provider_->get_platform("snes");
  snes->set_name(std::string("Super NES"));
  ASSERT_TRUE(provider_->save_platform(snes, "supernes"));
  // The empty tree only stands in for one that could not be read, so the rename succeeds without
  // writing it.
  EXPECT_FALSE(config_->exists("platform_folders"));
  // An explicit save does write the tree, even an empty one.
  EXPECT_TRUE(provider_->save_platform_folder_data());
  EXPECT_EQ(config_->read("platform_folders"), "[]\n\n");
}

TEST_F(PlatformProviderTest, RemovingDeletesTheFileAndTheTreeSkipsTheIdLater) {
  auto snes = saved_platform("Snes");
  file_in_folder(snes);
  std::string error;
  ASSERT_TRUE(provider_->remove_platform(snes, &error)) << error;
  EXPECT_FALSE(config_->exists("Platform/snes"));
  EXPECT_EQ(all_names(), (std::vector<std::string>{"Pandora"}));
  // The node in the held tree stays after the removal; only reading the tree again leaves it out.
  EXPECT_EQ(provider_->get_platform_folder_data()->get_folder("Consoles")->get_platforms()->size(),
            1);
  restart();
  auto folder = provider_->get_platform_folder_data()->get_folder("Consoles");
  ASSERT_NE(folder, nullptr);
  // The stored tree still names "snes", but the id has no file now. The folder itself is kept.
  EXPECT_TRUE(folder->get_platforms()->is_empty());

  // A platform that was never saved has no file to delete; this is reported as a failure with a
  // text.
  EXPECT_FALSE(provider_->remove_platform(new_platform("Never Saved"), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(PlatformProviderTest, SavingTheNativePlatformFromItsMenuReportsEachCategoryScanned) {
  // One application with a subcategory and one without, in different main categories, so that the
  // scan has to go down two levels in one branch and one in the other.
  TestSupport::FakeApp mame{"mame"};
  mame.title = "MAME";
  mame.main_category = "Emulators";
  mame.subcategory1 = "Arcade";
  TestSupport::FakeApp chess{"chess"};
  chess.title = "Chess";
  chess.main_category = "Game";
  TestSupport::PndLibraryFixture library({{"games", "games.pnd", {mame, chess}}});
  auto native = provider_->get_native_platform();
  // The default platform has the category "Game" alone; without this line mame would not be found.
  native->get_categories()->add(NativePlatformCategory::create(std::string("Emulators")));
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<std::string> relayed;
  int rescans = 0;
  provider_->signal_platform_folder_scanned().connect(
      [&](Data::GameList::GameFolder& folder) { relayed.push_back(folder.unique_id()); });
  provider_->signal_platform_rescanned().connect(
      [&](const std::shared_ptr<Platform>& platform) { rescans += platform == native; });
  // The first callback takes the progress texts, the second the errors, which are expected to stay
  // empty.
  EXPECT_TRUE(native->save_from_menu(
      *provider_, [&](const std::string& text) { messages.push_back(text); },
      [&](const std::string& text) { errors.push_back(text); }));
  // The root comes first, then the categories by name, so Emulators goes before Game although it
  // was added later. A subcategory follows its category directly and is named with it:
  // 'Emulators/Arcade'.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Scanning category 'Pandora'...",
                          "Scanning category 'Pandora/Emulators'...",
                          "Scanning category 'Emulators/Arcade'...",
                          "Scanning category 'Pandora/Game'...",
                      }));
  EXPECT_TRUE(errors.empty());
  // One signal for each folder scanned, in the same order as the messages.
  EXPECT_EQ(relayed, (std::vector<std::string>{"", "Emulators", "Emulators/Arcade", "Game"}));
  EXPECT_EQ(rescans, 1);

  EXPECT_EQ(native->get_platform_type(), PlatformType::NATIVE);
  auto games = native->get_root_folder()->all_games();
  // Both applications are found from the root, mame by way of its subcategory.
  ASSERT_EQ(games.size(), 2u);
  for (const auto& game : games) EXPECT_EQ(game->get_program(), nullptr);
}

TEST_F(PlatformProviderTest, PlatformIdsInOtherFilesResolveToTheHeldPlatforms) {
  auto snes = saved_platform("Snes");
  // The store answers through the provider, so loading an id gives the held object and not a
  // second copy. A change made to it is seen wherever the platform is used.
  EXPECT_EQ(store_->load<Platform>("snes"), snes);
  EXPECT_EQ(provider_->get_entity("native_platform"), provider_->get_native_platform());
}

// GoogleTest runs suites whose name ends in DeathTest before the others, which is why these checks
// have a class of their own.
class PlatformProviderDeathTest : public PlatformProviderTest {};

TEST_F(PlatformProviderDeathTest, TheNativePlatformIsNeverSavedAsAPlatformNorAskedForAnId) {
  auto native = provider_->get_native_platform();
  // The statement runs in a child process, so its end does not stop the test. The expected text is
  // a regular expression, hence the escaped parentheses, and it includes the number in the
  // message, which has to be kept in step with the provider.
  EXPECT_DEATH(provider_->save_platform(native, "pandora"),
               "PlatformProvider:114: NativePlatform instance cannot be saved in this fashion. "
               "Use save_native_platform\\(\\).");
  EXPECT_DEATH(native->generate_id(), "native platform has no generated id");
}

}  // namespace
