/*
 * Exercises the program provider against a configuration folder on disk with a small PND cache.
 * SetUp writes the cache before a test uses the provider; stored saves a program, and the tests
 * then check returned objects, error texts and files. Where loading itself matters, a test changes
 * files, calls Data::Provider::shutdown and asks for the provider again, which makes it read the
 * folder anew.
 */
#include "Data/Programs/ProgramProvider.h"

#include "Data/Packages/PndCache.h"
#include "Data/Packages/PndData.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Provider.h"
#include "testsupport/ConfigFolder.h"
#include "libquillory/testing/CreatedNames.h"

#include <gtest/gtest.h>

using Data::Packages::AppIdType;

namespace {

// mame.arcade has arguments and a clock speed and bare.app has neither, so the tests can tell a
// seeded value from a missing one.
const char* const kCache =
    "- pnd_id: pkg\n"
    "  filename: pkg.pnd\n"
    "  path: /media/card/\n"
    "  apps:\n"
    "  - id: mame.arcade\n"
    "    title: Zed Arcade\n"
    "    exec-arguments: -rompath roms\n"
    "    clockspeed: 700\n"
    "  - id: bare.app\n"
    "    title: Bare\n";

class ProgramProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { config_.write("pnd_cache", kCache); }

  std::shared_ptr<Program> stored(const std::string& app_id, const char* name = nullptr,
                                  AppIdType type = AppIdType::EXACT) {
    auto program = std::make_shared<Program>();
    program->set_app_id(app_id);
    program->set_app_id_type(type);
    if (name) program->set_name(std::string(name));
    std::string error;
    // EXPECT is used because a fatal ASSERT needs a function returning void.
    EXPECT_TRUE(provider()->save_program(program, app_id, error)) << error;
    return program;
  }
  std::shared_ptr<Data::Programs::ProgramProvider> provider() { return Data::programs(); }

  TestSupport::ConfigFolder config_;
};

TEST_F(ProgramProviderTest, RefusesBadAndConflictingIds) {
  auto first = stored("mame.arcade");
  auto second = std::make_shared<Program>();
  std::string error;
  // Two blanks are not an empty id, but nothing is left of them once stripped.
  EXPECT_FALSE(provider()->save_program(second, "  ", error));
  EXPECT_EQ(error, "Bad app_id");
  EXPECT_FALSE(provider()->save_program(second, "mame.arcade", error));
  EXPECT_EQ(error, "Conflict with existing program (id mame.arcade)");
  EXPECT_TRUE(provider()->save_program(first, "mame.arcade", error)) << error;
}

// The listing skips hidden names: the file would block every later save of that id unseen.
TEST_F(ProgramProviderTest, AnIdBeginningWithADotIsRefused) {
  auto program = std::make_shared<Program>();
  program->set_app_id(std::string(".x"));
  std::string error;
  EXPECT_FALSE(provider()->save_program(program, ".x", error));
  EXPECT_EQ(error, "Bad app_id (id .x): an id may not begin with \".\"");
  EXPECT_EQ(program->get_id(), std::nullopt);
  EXPECT_FALSE(config_.exists("Program/.x"));
  // The file id need not equal the application id, which is still .x here. This gives the program
  // a stored file, so the next save tries a rename.
  ASSERT_TRUE(provider()->save_program(program, "x", error)) << error;
  EXPECT_FALSE(provider()->save_program(program, ".x", error));
  EXPECT_EQ(program->get_id(), std::string("x"));
  EXPECT_TRUE(config_.exists("Program/x"));
  EXPECT_FALSE(config_.exists("Program/.x"));
}

// A save killed before its rename leaves its temporary file, holding a whole program.
TEST_F(ProgramProviderTest, TheTemporaryFileOfAnUnfinishedSaveIsNoProgram) {
  auto program = stored("bare.app", "Bare");
  std::string leftover;
  {
    // Saving again while new names in the folder are recorded reveals the name of the temporary
    // file, so the test need not know it beforehand.
    TestSupport::CreatedNames created(config_.file("Program"));
    std::string error;
    ASSERT_TRUE(provider()->save_program(program, "bare.app", error)) << error;
    leftover = created.only_other_than("bare.app");
  }
  config_.write("Program/" + leftover, config_.read("Program/bare.app"));
  // Drops the loaded provider, so the next call reads the folder with the leftover in it.
  Data::Provider::shutdown(config_.path());
  const auto all = provider()->get_all_programs();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.front()->get_id(), std::string("bare.app"));
  // Loading does more than skip the leftover: the file is gone afterwards.
  EXPECT_FALSE(config_.exists("Program/" + leftover)) << leftover;
}

TEST_F(ProgramProviderTest, AnUnreadableFileIsSkippedAndStillCountsAsTaken) {
  stored("bare.app");
  config_.write("Program/broken", "app-id: [unclosed\n");
  config_.write("Program/.hidden", "nothing: here\n");
  Data::Provider::shutdown(config_.path());
  EXPECT_NE(provider()->get_program("bare.app"), nullptr);
  EXPECT_EQ(provider()->get_program("broken"), nullptr);
  std::string error;
  // The broken file did not enter the program map, so the conflict comes from the check for a file
  // on disk.
  EXPECT_FALSE(provider()->save_program(std::make_shared<Program>(), "broken", error));
  EXPECT_EQ(error, "Conflict with existing program (id broken)");
  EXPECT_EQ(config_.read("Program/broken"), "app-id: [unclosed\n");
}

TEST_F(ProgramProviderTest, RenamingWritesTheNewFileBeforeRemovingTheOld) {
  auto program = stored("bare.app");
  program->set_app_id(std::string("mame.arcade"));
  std::string error;
  // save_object takes the id from the application id set above, which differs from the stored one
  // and so makes this a rename.
  ASSERT_TRUE(program->save_object(error)) << error;
  EXPECT_TRUE(config_.exists("Program/mame.arcade"));
  EXPECT_FALSE(config_.exists("Program/bare.app"));
  EXPECT_EQ(provider()->get_program("bare.app"), nullptr);
  EXPECT_EQ(provider()->get_program("mame.arcade"), program);
}

TEST_F(ProgramProviderTest, AFailedRenameKeepsTheOldFile) {
  auto program = stored("bare.app");
  std::string error;
  // This id passes the blank, dot and conflict checks, so the failure comes from the save itself,
  // before the old file would be removed.
  EXPECT_FALSE(provider()->save_program(program, "bad/id", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(config_.exists("Program/bare.app"));
  EXPECT_EQ(provider()->get_program("bare.app"), program);
}

TEST_F(ProgramProviderTest, RemovingForgetsTheProgram) {
  auto program = stored("bare.app");
  std::string error;
  ASSERT_TRUE(provider()->remove_program(program, error)) << error;
  EXPECT_FALSE(config_.exists("Program/bare.app"));
  EXPECT_EQ(provider()->get_program("bare.app"), nullptr);
  // The file is already gone, so the removal throws and its message ends up in error.
  EXPECT_FALSE(provider()->remove_program(program, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(ProgramProviderTest, FindsOrMakesTheProgramForAnApplication) {
  auto prefix = stored("mame.", "Mame", AppIdType::PREFIX);
  // The index by application id has only the key mame., so this match comes from the search
  // through each program's matching applications.
  EXPECT_EQ(provider()->get_program_for_app("mame.arcade"), prefix);

  auto bare = provider()->get_program_for_app("bare.app");
  EXPECT_EQ(bare->get_app_id(), "bare.app");
  // The PND index knows this application but has no arguments for it, which gives an empty text;
  // the unknown one below leaves the value unset.
  EXPECT_EQ(bare->get_default_settings()->get_extra_arguments(), "");
  EXPECT_EQ(provider()->get_program("bare.app"), nullptr);
  EXPECT_NE(provider()->get_program_for_app("bare.app"), bare);

  auto unknown = provider()->get_program_for_app("nobody");
  EXPECT_EQ(unknown->get_default_settings()->get_extra_arguments(), std::nullopt);
  EXPECT_EQ(unknown->get_default_settings()->get_clockspeed(), 0u);
}

TEST_F(ProgramProviderTest, SeedsANewProgramFromItsApplication) {
  // Replaces the cache from SetUp before the first lookup needs it.
  config_.write("pnd_cache",
                "- pnd_id: other\n  filename: o.pnd\n  path: /\n  apps:\n"
                "  - id: solo.app\n    exec-arguments: -x\n    clockspeed: 700\n");
  auto program = provider()->get_program_for_app("solo.app");
  EXPECT_EQ(program->get_default_settings()->get_extra_arguments(), "-x");
  EXPECT_EQ(program->get_default_settings()->get_clockspeed(), 700u);
}

TEST_F(ProgramProviderTest, ListsProgramsByNameCaselessly) {
  // Neither the ids nor a case-sensitive comparison gives the expected order: by bytes Banana
  // would come first.
  stored("c", "cherry");
  stored("a", "Banana");
  stored("b", "apple");
  std::vector<std::string> names;
  for (const auto& program : provider()->get_all_programs()) names.push_back(program->get_name());
  EXPECT_EQ(names, (std::vector<std::string>{"apple", "Banana", "cherry"}));
}

TEST_F(ProgramProviderTest, RebuildingBeforeLoadingDoesNothingAndAfterRelooksApps) {
  provider()->rebuild_program_apps();
  auto program = stored("mame.arcade");
  // This lookup caches the old application in the program.
  EXPECT_EQ(program->get_app()->get_title(), "Zed Arcade");
  config_.write("pnd_cache",
                "- pnd_id: pkg\n  filename: pkg.pnd\n  path: /\n  apps:\n"
                "  - id: mame.arcade\n    title: New Title\n");
  auto cache = Data::Provider::instance()->get_data_interface().load<Data::Packages::PndCache>(
      "pnd_cache", std::string());
  Data::pnd_data()->reload_from_cache(*cache);
  // Without this the program would go on using the list cached by the first get_app.
  provider()->rebuild_program_apps();
  EXPECT_EQ(program->get_app()->get_title(), "New Title");
}

}  // namespace
