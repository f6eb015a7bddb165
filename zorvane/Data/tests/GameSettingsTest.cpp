/*
 * Saves and loads per-game settings through a real store in a temporary folder and looks at the
 * bytes of the files it writes. Each test fills or hand-writes one entity, loads it under the
 * game's id and checks the fields, including the map from program id to program settings. The id
 * is used unchanged as the file name under GameSettings, so ids with spaces, brackets, a bar or
 * bytes that are not UTF-8 are part of what is tested.
 */
#include "Data/GameSettings.h"

#include "libquillory/DataInterface.h"

#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_mkdtemp replaces the X characters in place, so it needs a writable array and not a
    // literal. The result points into that array, and root_ takes a copy before the array goes out
    // of scope.
    char templ[] = "/tmp/game-settings-test-XXXXXX";
    root_ = g_mkdtemp(templ);
    store_ = std::make_shared<Quillory::DataInterface>(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string text(const std::string& id) {
    // Reads the file past the store, so the tests see the exact text and not what the parser makes
    // of it.
    return Glib::file_get_contents(root_ + "/GameSettings/" + id);
  }

  std::string root_;
  std::shared_ptr<Quillory::DataInterface> store_;
};

TEST_F(GameSettingsTest, RoundTripsUnderTheGameId) {
  GameSettings settings;
  settings.set_selected_program_id(std::string("snes9x"));
  settings.set_platform(std::string("snes"));
  auto program_settings = Data::Programs::ProgramSettings::create();
  program_settings->set_clockspeed(700);
  program_settings->set("fullscreen", "true");
  settings.get_program_settings()->set("snes9x", program_settings);
  store_->save(settings, std::string("Super Mario (E) [!].smc"));

  const std::string written = text("Super Mario (E) [!].smc");
  auto loaded = store_->load<GameSettings>("Super Mario (E) [!].smc");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->get_selected_program_id(), "snes9x");
  EXPECT_EQ(loaded->get_platform(), "snes");
  // lookup() gives a pointer to the map's entry, or null when the key is absent, which is why the
  // settings are reached through (*stored)->.
  const auto* stored = loaded->get_program_settings()->lookup("snes9x");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ((*stored)->get_clockspeed(), 700u);
  ASSERT_NE((*stored)->lookup("fullscreen"), nullptr);
  EXPECT_EQ(*(*stored)->lookup("fullscreen"), "true");
  // Saving what was loaded must give the same bytes again: nothing lost, added or put in another
  // order on the way.
  store_->save(*loaded, std::string("Super Mario (E) [!].smc"));
  EXPECT_EQ(text("Super Mario (E) [!].smc"), written);
}

TEST_F(GameSettingsTest, AGameIdAndSettingsThatAreNotUtf8RoundTripWithTheirBytes) {
  // The byte e9 followed by an ASCII character is not valid UTF-8, so neither name can stand in a
  // YAML file as plain text.
  const std::string game = "Caf\xe9.smc";
  const std::string app = "caf\xe9-emu";
  GameSettings settings;
  settings.set_selected_program_id(app);
  auto program_settings = Data::Programs::ProgramSettings::create();
  program_settings->set("save-path", "/media/card/Jeux \xe9t\xe9");
  settings.get_program_settings()->set(app, program_settings);
  store_->save(settings, game);
  // Strings that are not UTF-8 are written as base64 under !!binary, as values and as a map key
  // alike, while ASCII keys beside them stay readable. The clockspeed nobody set is written as 0
  // and the missing platform as a null.
  EXPECT_EQ(text(game),
            "selected-program-id: !!binary Y2Fm6S1lbXU=\n"
            "program-settings:\n"
            "  !!binary Y2Fm6S1lbXU=:\n"
            "    clockspeed: 0\n"
            "    save-path: !!binary L21lZGlhL2NhcmQvSmV1eCDpdOk=\n"
            "platform: !!null\n"
            "\n");

  auto loaded = store_->load<GameSettings>(game);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->get_selected_program_id(), app);
  const auto* stored = loaded->get_program_settings()->lookup(app);
  ASSERT_NE(stored, nullptr);
  ASSERT_NE((*stored)->lookup("save-path"), nullptr);
  EXPECT_EQ(*(*stored)->lookup("save-path"), "/media/card/Jeux \xe9t\xe9");
}

TEST_F(GameSettingsTest, AnEmptyGameWritesNullsAndAnEmptyMap) {
  GameSettings settings;
  store_->save(settings, std::string("pkg|app"));
  EXPECT_EQ(text("pkg|app"),
            "selected-program-id: !!null\n"
            "program-settings: {}\n"
            "platform: !!null\n"
            "\n");
}

TEST_F(GameSettingsTest, ASettingsEntryThatIsNoMappingIsDropped) {
  // The store has saved nothing yet in this test, so its folder has to be made by hand before the
  // file can be written.
  std::filesystem::create_directories(root_ + "/GameSettings");
  Glib::file_set_contents(root_ + "/GameSettings/game",
                          "selected-program-id: a\n"
                          "program-settings:\n"
                          "  a: scalar\n"
                          "  b:\n"
                          "    clockspeed: 500\n"
                          "platform: p\n");
  auto loaded = store_->load<GameSettings>("game");
  ASSERT_NE(loaded, nullptr);
  // Only the entry with the scalar is lost. The load as a whole succeeds, and both the entry after
  // it and the platform key that follows the map are still read.
  EXPECT_EQ(loaded->get_program_settings()->lookup("a"), nullptr);
  ASSERT_NE(loaded->get_program_settings()->lookup("b"), nullptr);
  EXPECT_EQ((*loaded->get_program_settings()->lookup("b"))->get_clockspeed(), 500u);
  EXPECT_EQ(loaded->get_platform(), "p");
}

}  // namespace
