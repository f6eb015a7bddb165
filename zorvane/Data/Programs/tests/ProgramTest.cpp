/*
 * Tests what a program derives from the application it names: its title, clock speed and
 * arguments, and what remains of it after a save and a reload. Each test first gets a small
 * package cache in a configuration folder; programs look their applications up in it by exact id,
 * prefix or regular expression. Saving and loading go through the process-wide provider, which
 * keeps what it has read, so the cache has to be in place before the first lookup and a reload
 * needs a shutdown in between.
 */
#include "Data/Programs/Program.h"

#include "Data/Options/OptionSet.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"
#include "testsupport/ConfigFolder.h"

#include "libquillory/DataInterface.h"

#include <gtest/gtest.h>

using Data::Packages::AppIdType;

namespace {

// Both ids begin with "emu.", so a prefix can match two applications, and "emu.snes" is listed
// first so that the order of matches can be told from the order in the file. One has a clock
// speed, the other 0.
const char* const kCache =
    "- pnd_id: emus\n"
    "  filename: emus.pnd\n"
    "  path: /media/card/\n"
    "  apps:\n"
    "  - id: emu.snes\n"
    "    title: Snes9x\n"
    "    clockspeed: 550\n"
    "  - id: emu.gba\n"
    "    title: Apple GBA\n"
    "    clockspeed: 0\n";

class ProgramTest : public ::testing::Test {
 protected:
  // Runs before each test body, since package data is read once and then kept.
  void SetUp() override { config_.write("pnd_cache", kCache); }
  TestSupport::ConfigFolder config_;
};

std::shared_ptr<Program> make_program(std::optional<std::string> app_id,
                                      AppIdType type = AppIdType::EXACT) {
  auto program = std::make_shared<Program>();
  program->set_app_id(app_id);
  program->set_app_id_type(type);
  return program;
}

TEST_F(ProgramTest, DerivesItsNameAndKeepsIt) {
  struct Case {
    std::optional<std::string> app_id;
    std::optional<std::string> stored;
    const char* expected;
  };
  // A stored name wins over the title. Without one, a known id gives the title, an unknown id is
  // shown in parentheses, and no id at all gives "(Unknown)".
  const Case cases[] = {{"emu.snes", std::nullopt, "Snes9x"},
                        {"emu.none", std::nullopt, "(emu.none)"},
                        {std::nullopt, std::nullopt, "(Unknown)"},
                        {"emu.snes", "My Snes", "My Snes"},
                        {"emu.snes", "", "Snes9x"}};
  for (const auto& c : cases) {
    auto program = make_program(c.app_id);
    program->set_name(c.stored);
    EXPECT_EQ(program->get_name(), c.expected);
  }
}

TEST_F(ProgramTest, ADerivedNameIsWrittenToItsFile) {
  auto program = make_program("emu.snes");
  std::string error;
  ASSERT_TRUE(Data::programs()->save_program(program, "emu.snes", error)) << error;
  const auto text = config_.read("Program/emu.snes");
  // rfind with position 0 can match only at the start, so this tests that the text begins with
  // these lines.
  EXPECT_EQ(text.rfind("app-id-type: exact\napp-id: emu.snes\ncustom-command: !!null\n"
                       "expected-exit-code: 0\noptions:",
                       0),
            0u)
      << text;
  // No name was set, so this one comes from the application's title. The leading line break makes
  // sure that the key starts its line and is not the end of a longer one.
  EXPECT_NE(text.find("\nname: Snes9x\n"), std::string::npos) << text;
}

TEST_F(ProgramTest, ChangingTheIdTypeChangesTheNextLookup) {
  auto program = make_program("emu.");
  // As an exact id "emu." names no application; the same text matches two once the type is a
  // prefix, so the earlier empty result must not be kept.
  EXPECT_EQ(program->get_app(), nullptr);
  program->set_app_id_type(AppIdType::PREFIX);
  ASSERT_NE(program->get_app(), nullptr);
  EXPECT_EQ(program->get_app()->get_id(), "emu.gba");
  EXPECT_EQ(program->get_matching_apps().size(), 2u);
  // The pattern covers only the end of "emu.snes", so an expression need not match the whole id.
  program->set_app_id(std::string("snes$"));
  program->set_app_id_type(AppIdType::REGEX);
  EXPECT_EQ(program->get_app()->get_id(), "emu.snes");
}

TEST_F(ProgramTest, ClockSpeedFallsBackFromGameToDefaultsToTheApplication) {
  struct Case {
    unsigned game;
    unsigned defaults;
    const char* app_id;
    unsigned expected;
  };
  // At each step 0 means not set. With 0 for the game and 0 for the defaults, "emu.snes" gives the
  // 550 of the cache, while "emu.gba" and an unknown id end at 0.
  for (auto c : {Case{700, 600, "emu.snes", 700}, Case{0, 600, "emu.snes", 600},
                 Case{0, 0, "emu.snes", 550}, Case{0, 0, "emu.gba", 0}, Case{0, 0, "missing", 0}}) {
    auto program = make_program(c.app_id);
    program->get_default_settings()->set_clockspeed(c.defaults);
    auto game = Data::Programs::ProgramSettings::create();
    game->set_clockspeed(c.game);
    EXPECT_EQ(program->get_clockspeed(game.get()), c.expected) << c.game << " " << c.defaults;
  }
  EXPECT_EQ(make_program("emu.snes")->get_clockspeed(nullptr), 550u);
}

TEST_F(ProgramTest, ArgumentsKeepTheDefaultExtraArgumentsWithGameSettings) {
  auto program = make_program("emu.snes");
  program->get_default_settings()->set_extra_arguments(std::string("--fast"));
  auto game = Data::Programs::ProgramSettings::create();
  // An ordinary game setting neither appears in the arguments nor displaces the default ones.
  game->set("unused", "x");
  EXPECT_EQ(program->get_arguments(game.get()), "--fast");
  EXPECT_EQ(program->get_arguments(nullptr), "--fast");
}

TEST_F(ProgramTest, AProgramReadBackHasItsOptionsAndDefaults) {
  auto program = make_program("emu.gba", AppIdType::SUFFIX);
  program->set_expected_exit_code(3);
  program->set_custom_command(std::string("#!/bin/sh\nexec ./gba \"$@\"\n"));
  program->get_default_settings()->set_clockspeed(800);
  std::string error;
  ASSERT_TRUE(Data::programs()->save_program(program, "emu.gba", error)) << error;
  // Drops the provider with the program it holds; the same folder is given again, so the next call
  // has to read the saved file. The pointer comparison below confirms that a new object came back.
  Data::Provider::shutdown(config_.path());
  auto loaded = Data::programs()->get_program("emu.gba");
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, program);
  EXPECT_EQ(loaded->get_app_id_type(), AppIdType::SUFFIX);
  EXPECT_EQ(loaded->get_expected_exit_code(), 3u);
  EXPECT_EQ(loaded->get_custom_command(), program->get_custom_command());
  EXPECT_EQ(loaded->get_default_settings()->get_clockspeed(), 800u);
  ASSERT_NE(loaded->get_options(), nullptr);
  EXPECT_EQ(loaded->get_name(), "Apple GBA");
}

}  // namespace
