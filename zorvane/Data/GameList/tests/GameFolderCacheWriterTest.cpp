#include "Data/GameList/GameFolderCacheWriter.h"

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "testsupport/GameListTempDir.h"

#include <giomm/init.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Data::GameList::GameFolder;
using Data::GameList::GameFolderCacheWriter;

namespace {

// Scans whose cache files wait for idle time, which the test hands out step by step.
class GameFolderCacheWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gio::init();
    Data::Provider::shutdown(dir.path());
    GameFolderCacheWriter::set_scheduler(
        [this](GameFolderCacheWriter::Step step) { steps.push_back(std::move(step)); });
    dir.write_file("roms/Zelda.gb");
    dir.write_file("roms/sub/Tetris.gb");
  }
  void TearDown() override {
    GameFolderCacheWriter::set_scheduler(nullptr);
    Data::Provider::shutdown();
  }

  std::shared_ptr<Platform> make_platform() {
    auto platform = Platform::create();
    platform->set_name(std::string("Game Boy"));
    platform->set_id("gameboy");
    platform->set_rom_folder_root(dir / "roms");
    platform->set_rom_file_extensions(std::string("gb"));
    platform->signal_folder_scanned().connect(
        [this](GameFolder& folder) { scanned.push_back(folder.unique_name()); });
    return platform;
  }
  // Runs the idle steps asked for until each says it is done.
  void idle() {
    for (auto& step : steps)
      while (step()) {
      }
    steps.clear();
  }
  bool cached(const std::string& folder = "") const {
    return dir.exists("GameListCache/gameboy/" + (folder.empty() ? "" : folder + "/") + "children");
  }
  static GameFolderCacheWriter& writer() { return GameFolderCacheWriter::get(); }

  GameListTempDir dir;
  std::vector<GameFolderCacheWriter::Step> steps;
  std::vector<std::string> scanned;
};

TEST_F(GameFolderCacheWriterTest, AScanLeavesItsFileToIdleTimeWhichWritesOneAPass) {
  auto platform = make_platform();
  auto root = platform->get_root_folder();
  ASSERT_EQ(root->child_count(), 2u);
  root->child_folders().front()->child_count();
  EXPECT_FALSE(cached());
  EXPECT_FALSE(cached("sub"));
  EXPECT_EQ(writer().get_queued_count(), 2u);
  // One idle function for the queue, not one per file.
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_TRUE(steps[0]());
  EXPECT_TRUE(cached());
  EXPECT_FALSE(cached("sub"));
  // The last file written, the step says it is done.
  EXPECT_FALSE(steps[0]());
  EXPECT_TRUE(cached("sub"));
  EXPECT_NE(dir.read_file("GameListCache/gameboy/children").find("id: Zelda.gb"),
            std::string::npos);
}

TEST_F(GameFolderCacheWriterTest, ReadingAFolderWritesItsWaitingFileFirst) {
  make_platform()->get_root_folder()->child_count();
  ASSERT_FALSE(cached());
  // A fresh tree of the same platform reads the file rather than scanning again.
  auto again = make_platform();
  scanned.clear();
  EXPECT_EQ(again->get_root_folder()->child_count(), 2u);
  EXPECT_TRUE(scanned.empty());
  EXPECT_TRUE(cached());
  EXPECT_EQ(writer().get_queued_count(), 0u);
}

TEST_F(GameFolderCacheWriterTest, TheLastScanOfAFolderIsTheFileWritten) {
  auto platform = make_platform();
  auto root = platform->get_root_folder();
  root->child_count();
  dir.write_file("roms/Castle.gb");
  root->rescan_children(false);
  EXPECT_EQ(writer().get_queued_count(), 1u);
  idle();
  EXPECT_NE(dir.read_file("GameListCache/gameboy/children").find("id: Castle.gb"),
            std::string::npos);
}

TEST_F(GameFolderCacheWriterTest, ARescanDropsTheWaitingFilesOfTheTreeItReplaces) {
  auto platform = make_platform();
  platform->get_root_folder()->all_games();
  ASSERT_TRUE(writer().is_queued("GameListCache/gameboy/sub"));
  std::filesystem::remove_all(dir / "roms/sub");
  platform->rescan();
  idle();
  EXPECT_TRUE(cached());
  // The old tree's file of sub would describe a folder that is gone.
  EXPECT_FALSE(cached("sub"));
}

TEST_F(GameFolderCacheWriterTest, ReleasingTheDataProviderWritesWhatWaits) {
  make_platform()->get_root_folder()->all_games();
  Data::Provider::shutdown(dir.path());
  EXPECT_TRUE(cached());
  EXPECT_TRUE(cached("sub"));
  // The idle function of the released writer has nothing left to do.
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_FALSE(steps[0]());
}

TEST_F(GameFolderCacheWriterTest, WithoutASchedulerTheScanWritesAtOnce) {
  GameFolderCacheWriter::set_scheduler(nullptr);
  make_platform()->get_root_folder()->child_count();
  EXPECT_TRUE(cached());
  EXPECT_TRUE(steps.empty());
}

}  // namespace
