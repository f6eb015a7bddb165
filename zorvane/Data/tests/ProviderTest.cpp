/*
 * Exercises the provider that loads, keeps and saves the entities under one config folder:
 * preferences, favorites, browser state, game settings, platforms, programs and the package index.
 * Most tests write files first and then make the first request, since a single entity is read once
 * and kept until the provider is shut down; shutting down is how a test gets a fresh read. A large
 * part concerns failures: which log line each one leaves, whether the file is moved aside or left
 * in place, and that earlier copies and neighbouring files are not touched. The last tests cover
 * rescans, mounting at shutdown and the link between programs and packages.
 */
#include "Data/Provider.h"

#include "Data/Favorites.h"
#include "Data/GameBrowserState.h"
#include "Data/GameSettings.h"
#include "Data/Packages/MountSet.h"
#include "Data/Packages/PndData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramProvider.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/ConfigFolder.h"
#include "testsupport/PndLibraryFixture.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Describes a package "pkg" that the fixture's library does not contain. An index that knows "pkg"
// therefore came from the cache, and one that knows "scanned" came from a scan.
const char* const kCache =
    "- pnd_id: pkg\n"
    "  filename: pkg.pnd\n"
    "  path: /media/card/\n"
    "  apps:\n"
    "  - id: the.app\n"
    "    title: The App\n";

// Gives each test a package library with one package, "scanned", and an empty config folder.
// Members are destroyed in reverse order, so the config folder goes before the library.
class ProviderTest : public ::testing::Test {
 protected:
  TestSupport::PndLibraryFixture library_{{{"scanned", "scanned.pnd", {{"scanned.app"}}}}};
  TestSupport::ConfigFolder config_;
};

TEST_F(ProviderTest, AnEmptyFolderGivesDefaultsAndWritesNothingUntilSaved) {
  auto preferences = Data::preferences();
  auto favorites = Data::favorites();
  ASSERT_NE(preferences, nullptr);
  ASSERT_NE(favorites, nullptr);
  EXPECT_NE(preferences->get_appearance(), nullptr);
  // Asking for an entity creates a default in memory only; a file appears when it is saved.
  EXPECT_FALSE(config_.exists("preferences"));
  EXPECT_FALSE(config_.exists("favorites"));
  EXPECT_EQ(Data::favorites(), favorites);
  auto state = Data::browser_state();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(Data::browser_state(), state);
  EXPECT_FALSE(config_.exists("browser_state"));
  favorites->add("game");
  EXPECT_TRUE(Data::save_favorites());
  EXPECT_EQ(config_.read("favorites"), "- game\n\n");
  EXPECT_TRUE(Data::save_browser_state());
  EXPECT_TRUE(config_.exists("browser_state"));
}

TEST_F(ProviderTest, TheSingletonIsOnePerRootUntilShutDown) {
  auto first = Data::Provider::instance();
  EXPECT_EQ(Data::Provider::instance(), first);
  EXPECT_EQ(first->get_data_interface().get_root_folder(), config_.path());
  Data::Provider::shutdown(config_.path());
  // After a shutdown the same root gets a new provider, which has none of the old one's entities
  // in memory.
  EXPECT_NE(Data::Provider::instance(), first);
}

TEST_F(ProviderTest, AnUnreadableSingleEntityIsMovedAsideBeforeTheDefaultIsUsed) {
  struct Case {
    const char* file;
    std::function<void()> touch;
    std::function<bool()> save;
  };
  const Case cases[] = {
      {"preferences", [] { Data::preferences(); }, [] { return Data::save_preferences(); }},
      {"favorites", [] { Data::favorites(); }, [] { return Data::save_favorites(); }},
      {"browser_state", [] { Data::browser_state(); }, [] { return Data::save_browser_state(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string damaged = std::string("key: [unclosed\n");
    config_.write(c.file, damaged);
    // No shutdown is needed between the cases, since each one requests a different entity for the
    // first time and so reads its file.
    c.touch();
    EXPECT_FALSE(config_.exists(c.file));
    ASSERT_TRUE(config_.exists(std::string(".") + c.file + ".damaged"));
    EXPECT_EQ(config_.read(std::string(".") + c.file + ".damaged"), damaged);
    // The save writes the default to the name that moving aside left free, and the damaged copy
    // keeps its bytes.
    EXPECT_TRUE(c.save());
    EXPECT_TRUE(config_.exists(c.file));
    EXPECT_EQ(config_.read(std::string(".") + c.file + ".damaged"), damaged);
  }
}

// Each start that finds the file damaged again sets that copy aside under a name of its own.
TEST_F(ProviderTest, ADamagedFileNeverReplacesACopySetAsideEarlier) {
  struct Case {
    std::string file;
    std::function<void()> touch;
  };
  const Case cases[] = {
      {"preferences", [] { Data::preferences(); }},
      {"favorites", [] { Data::favorites(); }},
      {"browser_state", [] { Data::browser_state(); }},
      {"GameSettings/pkg|app", [] { Data::get_game_settings("pkg|app"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Splits the name because the dot goes before the last path element, not before the folder:
    // "GameSettings/pkg|app" becomes "GameSettings/.pkg|app.damaged", and "preferences" becomes
    // ".preferences.damaged".
    const auto slash = c.file.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : c.file.substr(0, slash + 1);
    const std::string aside = folder + "." + c.file.substr(folder.size()) + ".damaged";
    for (const std::string text : {"key: [first\n", "key: [second\n", "key: [third\n"}) {
      config_.write(c.file, text);
      // Makes the next touch read the file again; an entity still in memory would hide the newly
      // damaged text.
      Data::Provider::shutdown(config_.path());
      c.touch();
      EXPECT_FALSE(config_.exists(c.file));
    }
    // The first copy has the plain name and later ones get a number from 2 upwards, so the oldest
    // damage stays where it was first put.
    EXPECT_EQ(config_.read(aside), "key: [first\n");
    EXPECT_EQ(config_.read(aside + ".2"), "key: [second\n");
    EXPECT_EQ(config_.read(aside + ".3"), "key: [third\n");
  }
}

// The single lines a failure leaves: where start is the start of exactly one of texts, the rest of
// that line (the store's own words); nullopt when no line or more than one starts so.
std::optional<std::string> rest_of_line(const std::vector<std::string>& texts,
                                        const std::string& start) {
  std::optional<std::string> rest;
  for (const auto& text : texts) {
    // A text shorter than start simply compares unequal, so no length check is needed first.
    if (text.compare(0, start.size(), start) != 0) continue;
    // A second match makes the answer nullopt, so a caller that asserts a result also asserts that
    // the line was logged once.
    if (rest) return std::nullopt;
    rest = text.substr(start.size());
  }
  return rest;
}

// Every entity the providers read says which one failed in a debug line of its own; the user's
// files are moved aside with their reader's warning, and only the package cache, which a scan
// makes again, is left to that scan.
TEST_F(ProviderTest, EachUnreadableFileHasItsOwnLinesAndIsMovedAsideUnlessItIsMadeAgain) {
  // The debug member is the fixed start of the expected line and must match to the character. The
  // mover is the name the warning begins with, or null for the package cache, which gets neither a
  // warning nor a copy.
  struct Case {
    std::string file;
    std::function<void()> touch;
    std::string debug;
    const char* mover;
  };
  const Case cases[] = {
      {"preferences", [] { Data::preferences(); },
       "Provider:68: Error while retrieving preferences: ", "Provider"},
      {"favorites", [] { Data::favorites(); },
       "Provider:169: Error while retrieving favorites: ", "Provider"},
      {"browser_state", [] { Data::browser_state(); },
       "Provider:94: Error while retrieving game browser state: ", "Provider"},
      {"GameSettings/pkg|app", [] { Data::get_game_settings("pkg|app"); },
       "Provider:147: Error while retrieving game settings for 'pkg|app': ", "Provider"},
      {"native_platform", [] { Data::platforms()->get_native_platform(); },
       "PlatformProvider:71: Error while retrieving native platform: ", "PlatformProvider"},
      {"platform_folders", [] { Data::platforms()->get_platform_folder_data(); },
       "PlatformProvider:42: Error while retrieving platform folder data: ", "PlatformProvider"},
      {"pnd_cache", [] { Data::pnd_data(); },
       "Provider:121: Error while retrieving pnd data: ", nullptr},
  };
  const std::string damaged = "key: [unclosed\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    config_.write(c.file, damaged);
    Data::Provider::shutdown(config_.path());
    // Starts after the shutdown, so that only what the touch logs is looked at.
    LibPnd::LogCapture log;
    c.touch();
    const auto error = rest_of_line(log.texts(G_LOG_LEVEL_DEBUG), c.debug);
    ASSERT_TRUE(error);
    // Something must follow the fixed start, or the line would not say why the read failed.
    EXPECT_NE(*error, "");
    const auto slash = c.file.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : c.file.substr(0, slash + 1);
    const std::string aside = folder + "." + c.file.substr(folder.size()) + ".damaged";
    const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
    if (!c.mover) {
      // The damaged cache leads to a scan in the same request, and the scan writes its result over
      // the file; that is why the text has changed while no copy exists.
      EXPECT_EQ(warnings, std::vector<std::string>());
      EXPECT_FALSE(config_.exists(aside));
      EXPECT_NE(config_.read(c.file), damaged);
      continue;
    }
    // The warning gives both full paths, and comparing the whole vector allows exactly one warning
    // per damaged file.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            std::string(c.mover) + ": moved the unreadable file '" +
                            config_.file(c.file) + "' aside to '" + config_.file(aside) + "'."});
    EXPECT_EQ(config_.read(aside), damaged);
  }
}

// A provider's listing skips each file it cannot read, with a warning that names the file, and
// reads the others.
TEST_F(ProviderTest, TheProvidersSkipTheirUnreadableFilesWithAWarningEach) {
  config_.write("Platform/bad", "key: [unclosed\n");
  config_.write("Platform/snes", "name: SNES\n");
  config_.write("Program/bad", "key: [unclosed\n");
  config_.write("Program/snes9x", "name: Snes9x\n");
  // Drops any provider made so far, so that the platform and program files are listed and read
  // with the bad ones in place.
  Data::Provider::shutdown(config_.path());
  LibPnd::LogCapture log;
  EXPECT_NE(Data::platforms()->get_platform("snes"), nullptr);
  EXPECT_EQ(Data::platforms()->get_platform("bad"), nullptr);
  EXPECT_NE(Data::programs()->get_program("snes9x"), nullptr);
  EXPECT_EQ(Data::programs()->get_program("bad"), nullptr);
  // Each kind is asked for twice, once for the good id and once for the bad. As rest_of_line
  // accepts a single match only, the second request must not warn again.
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  const auto platform =
      rest_of_line(warnings, "PlatformProvider: skipping the unreadable platform file '" +
                                 config_.file("Platform/bad") + "': ");
  const auto program =
      rest_of_line(warnings, "ProgramProvider: skipping the unreadable program file '" +
                                 config_.file("Program/bad") + "': ");
  ASSERT_TRUE(platform);
  ASSERT_TRUE(program);
  EXPECT_NE(*platform, "");
  EXPECT_NE(*program, "");
  // Unlike the single entities, a file skipped in a listing stays where it is under its own name.
  EXPECT_TRUE(config_.exists("Platform/bad"));
  EXPECT_TRUE(config_.exists("Program/bad"));
}

// A save that fails says which, in a debug line of its own, and is false.
TEST_F(ProviderTest, EachFailedSaveHasItsOwnLine) {
  struct Case {
    std::string file;
    std::function<bool()> save;
    std::string debug;
  };
  const Case cases[] = {
      {"preferences", [] { return Data::save_preferences(); },
       "Provider:82: Error while saving preferences: "},
      {"favorites", [] { return Data::save_favorites(); },
       "Provider:183: Error while saving favorites: "},
      {"browser_state", [] { return Data::save_browser_state(); },
       "Provider:108: Error while saving game browser state: "},
      {"GameSettings/pkg|app",
       [] {
         // Game settings are not kept by the provider, so the case saves an object of its own.
         GameSettings settings;
         return Data::save_game_settings(settings, "pkg|app");
       },
       "Provider:157: Error while saving game settings for 'pkg|app': "},
  };
  // Read before the file's place is taken: a folder where the file goes fails its replacement.
  Data::preferences();
  Data::favorites();
  Data::browser_state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Nothing has been saved yet, so the path is free and can be made a folder by writing a file
    // below it. That file also shows afterwards that the failed save did not clear the folder.
    config_.write(c.file + "/kept", "kept");
    LibPnd::LogCapture log;
    EXPECT_FALSE(c.save());
    const auto error = rest_of_line(log.texts(G_LOG_LEVEL_DEBUG), c.debug);
    ASSERT_TRUE(error);
    // The store's part of the line must name the full path it could not write.
    EXPECT_NE(error->find(config_.file(c.file)), std::string::npos) << *error;
    EXPECT_EQ(config_.read(c.file + "/kept"), "kept");
  }
  // The package cache is made again at every scan: its failed save is only that line.
  config_.write("pnd_cache/kept", "kept");
  LibPnd::LogCapture log;
  // The rescan still gives a usable index although its cache could not be stored.
  EXPECT_NE(Data::rescan_pnd_data(), nullptr);
  EXPECT_TRUE(rest_of_line(log.texts(G_LOG_LEVEL_DEBUG),
                           "PndData:33: Error while saving pnd data cache: "));
  EXPECT_EQ(config_.read("pnd_cache/kept"), "kept");
}

TEST_F(ProviderTest, PndDataComesFromTheCacheAndIsKeptUntilARescan) {
  // The cache has to be there before the first request, which is the one that decides between
  // reading it and scanning.
  config_.write("pnd_cache", kCache);
  auto index = Data::pnd_data();
  ASSERT_NE(index, nullptr);
  EXPECT_NE(index->get_app("the.app", std::nullopt, Data::Packages::AppIdType::EXACT), nullptr);
  EXPECT_EQ(Data::pnd_data(), index);
  // A rescan makes a new index and does not alter the old one: whoever still holds the old index
  // finds "pkg" in it, while later requests get the new index, which has only what the scan found.
  auto rescanned = Data::rescan_pnd_data();
  EXPECT_NE(rescanned, index);
  EXPECT_EQ(Data::pnd_data(), rescanned);
  EXPECT_NE(index->get_pnd("pkg"), nullptr);
  EXPECT_EQ(rescanned->get_pnd("pkg"), nullptr);
  EXPECT_NE(rescanned->get_pnd("scanned"), nullptr);
  // The rescan also replaces the cache file, so a later start would read the scanned packages.
  EXPECT_NE(config_.read("pnd_cache").find("scanned.app"), std::string::npos);
}

TEST_F(ProviderTest, WithoutACacheTheFirstRequestScans) {
  auto index = Data::pnd_data();
  EXPECT_NE(index->get_pnd("scanned"), nullptr);
  EXPECT_TRUE(config_.exists("pnd_cache"));
  // The index made by the scan is kept, so the second request does not scan again.
  EXPECT_EQ(Data::pnd_data(), index);
}

TEST_F(ProviderTest, GameSettingsAreReadAnewAndAbsentWithoutAFile) {
  EXPECT_EQ(Data::get_game_settings("mario.smc"), nullptr);
  GameSettings settings;
  settings.set_platform(std::string("snes"));
  EXPECT_TRUE(Data::save_game_settings(settings, "mario.smc"));
  EXPECT_TRUE(config_.exists("GameSettings/mario.smc"));
  auto first = Data::get_game_settings("mario.smc");
  auto second = Data::get_game_settings("mario.smc");
  ASSERT_NE(first, nullptr);
  // Every request reads the file and gives an object of its own, so two holders do not share their
  // changes.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->get_platform(), "snes");
}

TEST_F(ProviderTest, DamagedGameSettingsAreMovedAside) {
  // The text is valid YAML but its root is a sequence, so damage includes the wrong shape and not
  // only a syntax error. The caller gets null here, with no default made in its place.
  config_.write("GameSettings/pkg|app", "- not a mapping\n");
  EXPECT_EQ(Data::get_game_settings("pkg|app"), nullptr);
  EXPECT_FALSE(config_.exists("GameSettings/pkg|app"));
  EXPECT_TRUE(config_.exists("GameSettings/.pkg|app.damaged"));
}

using TestSupport::listing;

// The store refuses an id that climbs out of GameSettings: it read no file, so nothing is set
// aside (the damaged name, "." + id, would climb out as well).
TEST_F(ProviderTest, GameSettingsUnderAnIdThatLeavesTheFolderMoveNothingAside) {
  config_.write("elsewhere/secret.txt", "secret");
  config_.write("GameSettings/other", "platform: nes\n");
  // The first id climbs by more steps than the folder is deep, which ends at the file system's
  // root, and then comes down the full path of the config folder without its leading slash. The
  // others climb one level, with and without a leading "./".
  const std::string ids[] = {
      "./../../../../../../../../../../" + config_.path().substr(1) + "/elsewhere/secret.txt",
      "./../elsewhere/secret.txt", "../elsewhere/secret.txt"};
  // The listing is taken before and after, so a file that was moved, added or removed anywhere in
  // the config folder would show. The content is checked separately at the end.
  const auto before = listing(config_.path());
  for (const auto& id : ids) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Data::get_game_settings(id), nullptr);
    GameSettings settings;
    EXPECT_FALSE(Data::save_game_settings(settings, id));
  }
  EXPECT_EQ(listing(config_.path()), before);
  EXPECT_EQ(config_.read("elsewhere/secret.txt"), "secret");
}

// Moving aside joins the id to the folder twice; only a single path element stays inside it.
TEST_F(ProviderTest, MovingAsideRefusesAnIdThatIsNoSinglePathElement) {
  using namespace std::string_literals;
  // These files are real targets for the ids below: one outside the folder, one directly inside
  // and one nested. An id that got through would therefore move something and change the listing.
  config_.write("elsewhere/secret.txt", "secret");
  config_.write("GameSettings/secret.txt", "inside");
  config_.write("GameSettings/a/b", "nested");
  const std::string folder = config_.file("GameSettings");
  // The last id holds a zero byte, and the s suffix keeps it and what follows; without it the
  // string would end at "secret.txt". That part names an existing file, so an id cut short at the
  // zero byte would be noticed.
  const std::string ids[] = {
      "./../elsewhere/secret.txt",
      "./../../../../../../../../../../" + config_.path().substr(1) + "/elsewhere/secret.txt",
      "../elsewhere/secret.txt",
      "a/b",
      ".",
      "..",
      "",
      "secret.txt\0/../../elsewhere/secret.txt"s};
  const auto before = listing(config_.path());
  LibPnd::LogCapture log;
  for (const auto& id : ids) Data::move_damaged_file_aside(folder, id, "Test:1");
  EXPECT_EQ(listing(config_.path()), before);
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  // One warning per id, in the order of the ids, so the first warning belongs to the first id.
  // This covers the empty id and the two dot names as well.
  ASSERT_EQ(warnings.size(), std::size(ids));
  EXPECT_EQ(warnings[0], "Test:1: skipping the damaged file './../elsewhere/secret.txt' in '" +
                             folder + "': an id must be a single path element");
  // A single path element is still moved.
  Data::move_damaged_file_aside(folder, "secret.txt", "Test:1");
  EXPECT_EQ(config_.read("GameSettings/.secret.txt.damaged"), "inside");
}

TEST_F(ProviderTest, ShutdownUnmountsThroughTheMountSetFirst) {
  config_.write("pnd_cache", kCache);
  auto mountset = Data::pnd_mountset();
  ASSERT_TRUE(mountset->mount("the.app", "pkg"));
  // The test gives up its own reference, so that the set it fetches again and the mount in it are
  // kept by the provider and not by this variable.
  mountset.reset();
  std::vector<std::string> unmounted;
  Data::pnd_mountset()->signal_pnd_unmounting().connect(
      [&](const std::string& id) { unmounted.push_back(id); });
  // The signal has to arrive during the shutdown, which shows that the package is unmounted
  // through the set and that handlers connected to it still hear of it.
  Data::Provider::shutdown(config_.path());
  EXPECT_EQ(unmounted, std::vector<std::string>{"the.app"});
}

}  // namespace

namespace {

TEST_F(ProviderTest, ARescanRelinksThePrograms) {
  // The cached index does not know "scanned.app", so the program made for that app starts without
  // a link to it.
  config_.write("pnd_cache", kCache);
  auto program = Data::programs()->get_program_for_app("scanned.app");
  std::string error;
  ASSERT_TRUE(Data::programs()->save_program(program, "scanned.app", error)) << error;
  EXPECT_EQ(program->get_app(), nullptr);
  Data::rescan_pnd_data();
  // The test still holds the same program object: the rescan sets the link on programs already
  // handed out, and a caller need not fetch them again.
  ASSERT_NE(program->get_app(), nullptr);
  EXPECT_EQ(program->get_app()->get_package_id(), "scanned");
}

}  // namespace
