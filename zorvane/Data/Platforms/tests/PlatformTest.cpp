/*
 * Checks how a Platform is stored as text and read back, which program becomes its default, and
 * how it works out clock speed, arguments and folders. Most tests share a fixture holding a
 * temporary folder, a platform and two programs. The storage tests go through the fixture's save()
 * and load(), comparing the exact text or the values of the loaded platform, while the later ones
 * call the platform directly. The last test works without the fixture and builds a new Platform
 * for each case.
 */
#include "Data/Platforms/Platform.h"

#include "Data/GameList/GameFolder.h"
#include "Data/Options/OptionSet.h"
#include "Data/Options/StringOption.h"
#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"
#include "libquillory/DataInterface.h"
#include "testsupport/GameListTempDir.h"

#include <giomm/init.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

using Data::Programs::ProgramDefaultSettings;
using Data::Programs::ProgramSettings;

namespace {

// A program whose one option puts "-r" before the setting "rate" (default 44100).
std::shared_ptr<Program> make_program(const std::string& app_id) {
  auto program = std::make_shared<Program>();
  program->set_app_id(app_id);
  program->set_name(app_id);
  // The option text and its value are joined without a space: an unset rate gives "-r44100", a
  // rate of 22050 gives "-r22050".
  auto rate = Data::Options::StringOption::create(program->get_options());
  rate->set_name(std::string("rate"));
  rate->set_option(std::string("-r"));
  rate->set_default_value(std::string("44100"));
  program->get_options()->add(rate);
  return program;
}

// A clock speed of 0 means none is set at this level. Without a rate the setting stays unset, so
// the option's own default applies.
std::shared_ptr<ProgramDefaultSettings> default_settings(unsigned clockspeed,
                                                         const std::optional<std::string>& rate,
                                                         const std::optional<std::string>& extra) {
  auto settings = ProgramDefaultSettings::create();
  settings->set_clockspeed(clockspeed);
  if (rate) settings->set("rate", *rate);
  settings->set_extra_arguments(extra);
  return settings;
}

class PlatformTest : public ::testing::Test {
 protected:
  // Runs after the members below are constructed, so the platform and both programs already exist
  // when Gio and the provider are set up.
  void SetUp() override {
    Gio::init();
    Data::Provider::shutdown(dir.path());
    // The file name follows from this name: "Super NES" is stored as Platform/supernes, the path
    // that save() and load() spell out. Change all three together.
    platform->set_name(std::string("Super NES"));
    platform->set_rom_folder_root(std::string("/media/card/snes"));
    platform->set_rom_file_extensions(std::string("smc, sfc"));
  }
  void TearDown() override { Data::Provider::shutdown(); }

  // A store of its own that reads every file anew; program ids resolve as in the front end.
  Quillory::DataInterface& store() {
    // Created on first use, which comes after SetUp(), so the program provider registered here is
    // taken after the shutdown call there.
    if (!store_) {
      store_ = std::make_shared<Quillory::DataInterface>(dir.path());
      store_->register_entity_provider<Program>(Data::Provider::instance()->get_program_provider());
    }
    return *store_;
  }
  // Returns the whole file as written, so the tests also pin down key order and the closing blank
  // line.
  std::string save() {
    store().save(*platform);
    return dir.read_file("Platform/supernes");
  }
  std::shared_ptr<Platform> load() { return store().load<Platform>("supernes"); }

  std::shared_ptr<Quillory::DataInterface> store_;

  // Declared before the platform and the programs, so it is destroyed after them.
  GameListTempDir dir;
  std::shared_ptr<Platform> platform = Platform::create();
  std::shared_ptr<Program> snes9x = make_program("snes9x");
  std::shared_ptr<Program> pocketsnes = make_program("pocketsnes");
};

// The default is also the first program, so no "default-program" key is needed: loading falls back
// to the first entry and arrives at the same program.
TEST_F(PlatformTest, OneProgramIsWrittenWithoutDefaultProgramAndReadsBackAsTheDefault) {
  platform->get_programs()->add(snes9x);
  platform->set_default_program(snes9x);
  EXPECT_EQ(save(),
            "name: Super NES\n"
            "platform-type: rom\n"
            "rom-folder-root: /media/card/snes\n"
            "rom-file-extensions: smc, sfc\n"
            "programs:\n"
            "- snes9x\n"
            "program-settings: {}\n"
            "\n");
  auto read = load();
  ASSERT_TRUE(read);
  ASSERT_EQ(read->get_programs()->size(), 1u);
  EXPECT_EQ(read->get_default_program(), read->get_programs()->first());
  // Compares ids, not objects: the loaded programs are resolved through the provider, which is
  // never handed the fixture's own.
  EXPECT_EQ(read->get_default_program()->get_app_id(), "snes9x");
}

// Here the default is not the first program, so the fallback would pick the wrong one and the key
// has to be written.
TEST_F(PlatformTest, TheSecondProgramAsDefaultAndProgramSettingsAreWrittenAndReadBack) {
  platform->get_programs()->add(snes9x);
  platform->get_programs()->add(pocketsnes);
  platform->set_default_program(pocketsnes);
  // Settings are keyed by app id, and the option value "rate" ends up beside the fixed keys of the
  // same entry.
  platform->get_program_settings()->set("pocketsnes", default_settings(600, "32000", "-fast"));
  EXPECT_EQ(save(),
            "name: Super NES\n"
            "platform-type: rom\n"
            "rom-folder-root: /media/card/snes\n"
            "rom-file-extensions: smc, sfc\n"
            "programs:\n"
            "- snes9x\n"
            "- pocketsnes\n"
            "program-settings:\n"
            "  pocketsnes:\n"
            "    extra-arguments: -fast\n"
            "    clockspeed: 600\n"
            "    rate: 32000\n"
            "default-program: pocketsnes\n"
            "\n");
  auto read = load();
  ASSERT_TRUE(read && read->get_default_program());
  EXPECT_EQ(read->get_default_program()->get_app_id(), "pocketsnes");
  // The lookup gives a pointer to the stored shared pointer, so both levels are checked before the
  // entry is used.
  const auto* entry = read->get_program_settings()->lookup("pocketsnes");
  ASSERT_TRUE(entry && *entry);
  EXPECT_EQ((*entry)->get_clockspeed(), 600u);
  EXPECT_EQ((*entry)->get_extra_arguments(), "-fast");
  EXPECT_EQ((*entry)->get("rate"), "32000");
}

// Unset values are written as null, while an empty list and an empty map keep their own forms, []
// and {}.
TEST_F(PlatformTest, AnUnsetFolderAndNoExtensionsAreWrittenAsNull) {
  platform->set_rom_folder_root(std::nullopt);
  platform->set_rom_file_extensions(std::nullopt);
  EXPECT_EQ(save(),
            "name: Super NES\n"
            "platform-type: rom\n"
            "rom-folder-root: !!null\n"
            "rom-file-extensions: !!null\n"
            "programs: []\n"
            "program-settings: {}\n"
            "\n");
}

TEST_F(PlatformTest, AFolderAndSettingsThatAreNotUtf8AreWrittenAndReadBackWithTheirBytes) {
  // A lone \xe9 byte is not valid UTF-8, so the text is stored under YAML's !!binary tag as
  // base64. The escape ends before "t", which is no hex digit.
  const std::string folder = "/media/card/Jeux \xe9t\xe9";
  platform->set_rom_folder_root(folder);
  platform->get_programs()->add(snes9x);
  platform->get_program_settings()->set("snes9x", default_settings(0, "caf\xe9", "-d caf\xe9"));
  const std::string text = save();
  // The newlines at both ends make the match cover one complete line.
  EXPECT_NE(text.find("\nrom-folder-root: !!binary L21lZGlhL2NhcmQvSmV1eCDpdOk=\n"),
            std::string::npos)
      << text;

  auto read = load();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->get_rom_folder_root(), folder);
  const auto* entry = read->get_program_settings()->lookup("snes9x");
  ASSERT_TRUE(entry && *entry);
  EXPECT_EQ((*entry)->get("rate"), "caf\xe9");
  EXPECT_EQ((*entry)->get_extra_arguments(), "-d caf\xe9");
}

struct DefaultProgramCase {
  const char* text;
  const char* default_app_id;
};

TEST_F(PlatformTest, DefaultProgramIsAppliedLastAndFallsBackToTheFirstProgram) {
  // In the first case the key precedes the program list, yet pocketsnes still wins, so it is
  // resolved once the list is known. An unknown id, a list in place of a string and a missing key
  // each give the first program, snes9x.
  const DefaultProgramCase cases[] = {
      {"default-program: pocketsnes\nname: A\nprograms:\n- snes9x\n- pocketsnes\n", "pocketsnes"},
      {"name: A\nprograms:\n- snes9x\n- pocketsnes\ndefault-program: nothing\n", "snes9x"},
      {"name: A\nprograms:\n- snes9x\n- pocketsnes\ndefault-program: [x]\n", "snes9x"},
      {"name: A\nprograms:\n- snes9x\n", "snes9x"},
  };
  for (const auto& c : cases) {
    dir.write_file("Platform/supernes", c.text);
    auto read = load();
    ASSERT_TRUE(read && read->get_default_program()) << c.text;
    EXPECT_EQ(read->get_default_program()->get_app_id(), c.default_app_id) << c.text;
  }
}

TEST_F(PlatformTest, AStoredNativeTypeIsIgnored) {
  dir.write_file("Platform/supernes", "name: A\nplatform-type: native\n");
  auto read = load();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->get_platform_type(), PlatformType::ROM);
  // The counterpart: a type that may be stored is taken from the file, so the ROM result above
  // comes from ignoring "native", not from ignoring the key.
  dir.write_file("Platform/supernes", "name: A\nplatform-type: custom\n");
  EXPECT_EQ(load()->get_platform_type(), PlatformType::CUSTOM);
}

TEST_F(PlatformTest, SettingTheNativeTypeInCodeStopsTheProgram) {
  // The statement runs in a child process, so the test itself survives. The message is matched as
  // a regular expression against the child's error output.
  EXPECT_DEATH(platform->set_platform_type(PlatformType::NATIVE),
               "Platform:30: Setting PlatformType.NATIVE is not valid.");
}

TEST_F(PlatformTest, GetProgramReturnsTheHeldObjectTryingTheDefaultFirst) {
  // Same app id, different object: only the identity of the result shows which of the two was
  // found.
  auto twin = make_program("snes9x");
  platform->get_programs()->add(snes9x);
  platform->get_programs()->add(twin);
  platform->set_default_program(twin);
  EXPECT_EQ(platform->get_program("snes9x"), twin);
  // The default no longer matches the id, so the search moves on to the list and returns the first
  // match, not the twin.
  platform->set_default_program(pocketsnes);
  EXPECT_EQ(platform->get_program("snes9x"), snes9x);
  EXPECT_EQ(platform->get_program("missing"), nullptr);
}

struct LayerCase {
  const char* what;
  unsigned game;
  unsigned platform_entry;  // 0 with has_entry false: no entry at all
  bool has_entry;
  unsigned program_default;
  unsigned expected;
};

// Zero means "not set here" at each level, so the search goes on from game to platform entry to
// program default.
TEST_F(PlatformTest, ClockSpeedIsTheFirstNonZeroLayer) {
  const LayerCase cases[] = {
      {"game wins", 500, 600, true, 700, 500},
      {"platform entry next", 0, 600, true, 700, 600},
      {"an entry of 0 falls through to the program", 0, 0, true, 700, 700},
      {"no entry", 0, 0, false, 700, 700},
  };
  for (const auto& c : cases) {
    // The platform is shared by the cases; without this, an entry from an earlier case would still
    // be there for "no entry".
    platform->get_program_settings()->clear();
    if (c.has_entry)
      platform->get_program_settings()->set("snes9x", default_settings(c.platform_entry, {}, {}));
    snes9x->get_default_settings()->set_clockspeed(c.program_default);
    auto game = ProgramSettings::create();
    game->set_clockspeed(c.game);
    EXPECT_EQ(platform->get_program_clockspeed(*snes9x, game.get()), c.expected) << c.what;
  }
}

TEST_F(PlatformTest, ArgumentsTakeThePlatformEntryInsteadOfTheProgramDefaults) {
  snes9x->get_default_settings()->set("rate", "11025");
  snes9x->get_default_settings()->set_extra_arguments(std::string("-program"));
  EXPECT_EQ(platform->get_program_arguments(*snes9x, nullptr), "-r11025  -program");

  // The entry replaces the program's defaults as a whole. It has no rate, so the result is the
  // option's default 44100 and not the program's 11025.
  platform->get_program_settings()->set("snes9x", default_settings(0, std::nullopt, "-platform"));
  EXPECT_EQ(platform->get_program_arguments(*snes9x, nullptr), "-r44100  -platform");

  // The game sets only the rate; its missing extra arguments still come from the platform entry.
  auto game = ProgramSettings::create();
  game->set("rate", "22050");
  EXPECT_EQ(platform->get_program_arguments(*snes9x, game.get()), "-r22050  -platform");
}

TEST_F(PlatformTest, RebuildingMakesANewProviderAndSignalsOnce) {
  int rescanned = 0;
  platform->signal_rescanned().connect([&] { ++rescanned; });
  const auto first = platform->get_provider();
  platform->rebuild_folders();
  EXPECT_NE(platform->get_provider(), first);
  // Counted before reset_provider(), so the number covers the rebuild alone.
  EXPECT_EQ(rescanned, 1);
  platform->reset_provider();
  EXPECT_NE(platform->get_provider(), first);
}

TEST_F(PlatformTest, EmptyFolderNamesFindNothingAndScanNothing) {
  int scanned = 0;
  platform->signal_folder_scanned().connect([&](Data::GameList::GameFolder&) { ++scanned; });
  EXPECT_EQ(platform->get_folder(""), nullptr);
  EXPECT_EQ(platform->get_folder_by_id(""), nullptr);
  // Checked before the root folder is looked up, so it covers the two empty names alone. The root
  // folder's id is the ROM folder path itself.
  EXPECT_EQ(scanned, 0);
  EXPECT_EQ(platform->get_folder_by_id("/media/card/snes"), platform->get_root_folder());
  EXPECT_EQ(platform->get_provider(), platform->get_provider());
}

}  // namespace

namespace {

TEST(PlatformRomFolderTest, TheProblemSaysWhyTheFolderCannotBeListed) {
  GameListTempDir dir;
  dir.make_folder("roms/nes");
  dir.write_file("roms/notes.txt");
  dir.make_folder("roms/locked");
  const std::string locked = dir / "roms/locked";
  g_chmod(locked.c_str(), 0);
  // The superuser reads every folder, so the locked case says nothing then.
  const bool locked_readable = access(locked.c_str(), R_OK) == 0;
  // An unset or blank root counts as no problem; otherwise the message ends with the full path.
  // "/" binds tighter than "+", so the path is joined before the text is put in front.
  const struct {
    const char* behaviour;
    std::optional<std::string> root;
    std::optional<std::string> problem;
  } cases[] = {
      {"None set", std::nullopt, std::nullopt},
      {"Blanks", std::string("  "), std::nullopt},
      {"A folder", dir / "roms/nes", std::nullopt},
      {"Missing", dir / "roms/gone", "Rom folder not found: " + dir / "roms/gone"},
      {"A file", dir / "roms/notes.txt", "Rom folder is a file: " + dir / "roms/notes.txt"},
      {"Unreadable", locked,
       locked_readable
           ? std::nullopt
           : std::optional<std::string>("Rom folder unreadable (Permission denied): " + locked)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    Platform platform;
    platform.set_rom_folder_root(c.root);
    // EXPECT, not ASSERT: a failing ASSERT would return before the permissions are restored below.
    EXPECT_EQ(platform.get_rom_folder_problem(), c.problem);
  }
  // Makes the folder listable again before the temporary folder goes out of scope.
  g_chmod(locked.c_str(), 0755);
}

}  // namespace
