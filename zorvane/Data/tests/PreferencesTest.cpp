/*
 * Checks how preferences are loaded, given a default appearance, saved and handed to the game
 * browser's look. A test writes the file into a temporary config folder first, because the first
 * request for the preferences reads it and later requests get the same object. A recording look
 * stands in for the real one, which shows whether a save passed the appearance on.
 */
#include "Data/Preferences.h"

#include "Data/BrowserLook.h"
#include "Data/Provider.h"
#include "testsupport/ConfigFolder.h"

#include <gtest/gtest.h>

namespace {

// Stores the pointers of each call in order, one entry per call in both vectors, so that a test
// can check identity as well as the number of calls.
class RecordingLook : public Data::BrowserLook {
 public:
  void set_appearance(const std::shared_ptr<Data::GameBrowserAppearance>& appearance,
                      const std::shared_ptr<Data::GameBrowserAppearance>& fallback) override {
    applied.push_back(appearance);
    fallbacks.push_back(fallback);
  }
  std::vector<std::shared_ptr<Data::GameBrowserAppearance>> applied;
  std::vector<std::shared_ptr<Data::GameBrowserAppearance>> fallbacks;
};

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Data::BrowserLook::set(&look_); }
  // The registered pointer refers to a member of the fixture, so it must be withdrawn before the
  // fixture is destroyed.
  void TearDown() override { Data::BrowserLook::set(nullptr); }

  RecordingLook look_;
  TestSupport::ConfigFolder config_;
};

TEST_F(PreferencesTest, AFileWithoutAnAppearanceGetsTheDefaultAndWritesIt) {
  config_.write("preferences", "default-rom-path: /media/card/roms\n");
  auto preferences = Data::preferences();
  EXPECT_EQ(preferences->get_default_rom_path(), "/media/card/roms");
  ASSERT_NE(preferences->get_appearance(), nullptr);
  EXPECT_TRUE(
      preferences->get_appearance()->matches(*Data::GameBrowserAppearance::create_default()));
  ASSERT_TRUE(Data::save_preferences());
  const auto text = config_.read("preferences");
  // rfind with position 0 can match only at the very start, so this is a test for how the text
  // begins: the appearance key comes first although the file that was read did not have it.
  EXPECT_EQ(text.rfind("appearance:\n", 0), 0u) << text;
  EXPECT_NE(text.find("\ndefault-rom-path: /media/card/roms\n"), std::string::npos) << text;
}

// An explicit null is treated like a missing key for the appearance, while the path, which has no
// default, stays unset.
TEST_F(PreferencesTest, ANullAppearanceReadsAsTheDefault) {
  config_.write("preferences", "appearance: !!null\ndefault-rom-path: !!null\n");
  auto preferences = Data::preferences();
  ASSERT_NE(preferences->get_appearance(), nullptr);
  EXPECT_EQ(preferences->get_default_rom_path(), std::nullopt);
}

TEST_F(PreferencesTest, RoundTripsThroughTheProvider) {
  auto preferences = Data::preferences();
  auto appearance = Data::GameBrowserAppearance::create_default();
  appearance->set_font(std::string("/fonts/mono.ttf"));
  appearance->set_font_size(14);
  preferences->set_appearance(appearance);
  preferences->set_default_rom_path(std::string("/roms"));
  ASSERT_TRUE(Data::save_preferences());
  const auto written = config_.read("preferences");
  // Without the shutdown the next request would give the object already in memory, and nothing
  // would be read from the file.
  Data::Provider::shutdown(config_.path());
  auto loaded = Data::preferences();
  EXPECT_NE(loaded, preferences);
  EXPECT_EQ(loaded->get_appearance()->get_font_size(), 14);
  EXPECT_EQ(loaded->get_appearance()->get_font(), "/fonts/mono.ttf");
  EXPECT_EQ(loaded->get_default_rom_path(), "/roms");
  ASSERT_TRUE(Data::save_preferences());
  EXPECT_EQ(config_.read("preferences"), written);
}

TEST_F(PreferencesTest, SavingFromTheMenuAppliesAChangedAppearanceOnly) {
  auto preferences = Data::preferences();
  // The argument says whether the appearance changed. With false the file is written but the look
  // is not called; with true the look gets the very object the preferences hold, with no fallback.
  EXPECT_TRUE(preferences->save_object(false));
  EXPECT_TRUE(look_.applied.empty());
  EXPECT_TRUE(config_.exists("preferences"));
  EXPECT_TRUE(preferences->save_object(true));
  ASSERT_EQ(look_.applied.size(), 1u);
  EXPECT_EQ(look_.applied[0], preferences->get_appearance());
  EXPECT_EQ(look_.fallbacks[0], nullptr);
}

TEST_F(PreferencesTest, AnAppearanceThatCannotBeStoredIsNotApplied) {
  auto preferences = Data::preferences();
  // Writing a file below this path turns "preferences" into a folder, so the save has nowhere to
  // put its file. The preferences are requested before that, so loading is not affected.
  config_.write("preferences/keep", "");
  EXPECT_FALSE(preferences->save_object(true));
  EXPECT_TRUE(look_.applied.empty());
}

}  // namespace
