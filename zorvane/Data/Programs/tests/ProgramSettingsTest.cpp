/*
 * Checks how program settings turn into YAML text and back, how one settings object is merged over
 * another, and how the map from application id to default settings is written, read and cloned.
 * The fixture's two helpers pass objects and text through the document writer and reader, with the
 * builder and parser of one store, so a test can compare exact text and then read it into a fresh
 * object. The merge and clone tests work on objects alone and do without the fixture. Since whole
 * texts are compared, the order of the keys is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramSettings.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"

namespace {

using Data::Platforms::PlatformProgramSettingsMap;
using Data::Programs::ProgramDefaultSettings;
using Data::Programs::ProgramSettings;

class ProgramSettingsTest : public testing::Test {
 protected:
  // The node is built first and then wrapped in a document, so the text holds just what the object
  // itself puts out, which lets the tests compare it whole.
  std::string write(const Quillory::IYamlObject& object) {
    return Quillory::Yaml::DocumentWriter::write_to_string(
        Quillory::Yaml::Document(object.build_yaml_node(store_.get_builder()), true));
  }
  // Returns the answer of apply_yaml_node, so false means that the object declined the node. The
  // root is dereferenced without a test: the text must hold a document.
  bool read(const std::string& text, Quillory::IYamlObject& object) {
    Quillory::Yaml::DocumentReader reader(text);
    auto document = reader.read_document();
    return object.apply_yaml_node(*document->get_root(), store_.get_parser());
  }

  // Only the builder and the parser of this store are asked for, so its root needs no real folder.
  Quillory::DataInterface store_{"/nonexistent/root"};
};

// The special keys come in a fixed order, whatever the order of the set calls. The ordinary keys
// follow in the order they were set: "Video/Scale" stays before "Rom Set", which sorting would
// turn round.
TEST_F(ProgramSettingsTest, DefaultSettingsWriteTheSpecialKeysFirst) {
  ProgramDefaultSettings settings;
  settings.set_extra_arguments(std::string("-v --fast"));
  settings.set_show_output(false);
  settings.set_clockspeed(600);
  settings.set("Video/Scale", "2");
  settings.set("Rom Set", "eu");
  const std::string text =
      "extra-arguments: -v --fast\n"
      "show-output: false\n"
      "clockspeed: 600\n"
      "Video/Scale: 2\n"
      "Rom Set: eu\n";
  EXPECT_EQ(write(settings), text);

  ProgramDefaultSettings back;
  EXPECT_TRUE(read(text, back));
  EXPECT_EQ(back.get_extra_arguments(), "-v --fast");
  EXPECT_EQ(back.get_show_output(), false);
  EXPECT_EQ(back.get_clockspeed(), 600u);
  // Of the five lines read, three went into the special fields, so only the two ordinary keys
  // count here.
  EXPECT_EQ(back.size(), 2);
  EXPECT_EQ(back.get("Video/Scale"), "2");
  EXPECT_EQ(write(back), text);
}

TEST_F(ProgramSettingsTest, PlainSettingsAlwaysWriteTheClockSpeed) {
  ProgramSettings settings;
  // A clock speed of 0 is written too, so even untouched settings give a mapping with one key.
  EXPECT_EQ(write(settings), "clockspeed: 0\n");
  settings.set("A", "");
  settings.set("B", "true");
  EXPECT_EQ(write(settings), "clockspeed: 0\nA:\nB: true\n");

  ProgramSettings back;
  // Starts from 800 so that the stored 0 is seen to replace a value; with a fresh object the check
  // would pass even if the line were ignored.
  back.set_clockspeed(800);
  EXPECT_TRUE(read("clockspeed: 0\n", back));
  EXPECT_EQ(back.get_clockspeed(), 0u);
}

TEST_F(ProgramSettingsTest, OnlyDefaultSettingsTakeTheirSpecialKeys) {
  const std::string text =
      "extra-arguments: -x\n"
      "show-output: true\n"
      "clockspeed: 500\n"
      "nested:\n"
      "  a: b\n";
  ProgramSettings plain;
  EXPECT_TRUE(read(text, plain));
  EXPECT_EQ(plain.get_clockspeed(), 500u);
  // Plain settings have a field for the clock speed alone, so extra-arguments and show-output land
  // among the ordinary keys and make two. The nested mapping is dropped, yet the read still
  // succeeds.
  EXPECT_EQ(plain.size(), 2);
  EXPECT_EQ(plain.get("extra-arguments"), "-x");
  EXPECT_EQ(plain.get("show-output"), "true");
  EXPECT_FALSE(plain.has_key("nested"));

  ProgramDefaultSettings defaults;
  EXPECT_TRUE(read(text, defaults));
  // The same text leaves no ordinary key here: three lines fill fields and the nested mapping is
  // dropped again.
  EXPECT_EQ(defaults.size(), 0);
  EXPECT_EQ(defaults.get_extra_arguments(), "-x");
  EXPECT_EQ(defaults.get_show_output(), true);
}

// A clock speed is read from its leading digits: "700MHz" gives 700 and "fast" gives 0, while "-1"
// wraps round to 4294967295, the largest 32-bit unsigned value. For show-output, "yes" and "True"
// give no value, unlike the lower-case "false".
TEST_F(ProgramSettingsTest, StoredTextsReadAsTheirKind) {
  const struct {
    const char* text;
    unsigned clockspeed;
    std::optional<bool> show_output;
  } cases[] = {
      {"clockspeed: 600\nshow-output: false\n", 600, false},
      {"clockspeed: 700MHz\nshow-output: yes\n", 700, std::nullopt},
      {"clockspeed: fast\nshow-output: True\n", 0, std::nullopt},
      {"clockspeed: -1\n", 4294967295u, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ProgramDefaultSettings settings;
    // Set beforehand so that a text such as "yes" has to clear the value, not merely fail to set
    // one.
    settings.set_show_output(true);
    // The last case has no show-output line. It starts without a value, so its result does not
    // depend on what reading does with an absent key.
    if (std::string(c.text).find("show-output") == std::string::npos)
      settings.set_show_output(std::nullopt);
    EXPECT_TRUE(read(c.text, settings));
    EXPECT_EQ(settings.get_clockspeed(), c.clockspeed);
    EXPECT_EQ(settings.get_show_output(), c.show_output);
  }
}

// A sequence and a bare scalar are both declined with false, by the settings as well as by the
// map.
TEST_F(ProgramSettingsTest, ANodeThatIsNoMappingIsNotApplied) {
  ProgramSettings settings;
  EXPECT_FALSE(read("- clockspeed\n", settings));
  PlatformProgramSettingsMap map;
  EXPECT_FALSE(read("just text\n", map));
}

TEST(ProgramSettingsMergeTest, MergingAddsAndReplacesButNeverRemoves) {
  ProgramSettings target;
  target.set("A", "1");
  target.set("B", "2");
  target.set_clockspeed(800);
  ProgramSettings overlay;
  overlay.set("B", "3");
  overlay.set("C", "4");
  // The overlay's clock speed is still 0, which counts as not set, so the target keeps 800. "B" is
  // replaced in its place and "C" is added at the end; the later merge with 400 does replace the
  // speed.
  target.merge_override(overlay);
  EXPECT_EQ(target.keys(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(target.get("B"), "3");
  EXPECT_EQ(target.get_clockspeed(), 800u);
  overlay.set_clockspeed(400);
  target.merge_override(overlay);
  EXPECT_EQ(target.get_clockspeed(), 400u);
}

TEST(ProgramSettingsMergeTest, DefaultFieldsComeOnlyFromDefaultSettingsThatSetThem) {
  ProgramDefaultSettings source;
  source.set_extra_arguments(std::string("-v"));
  source.set_show_output(true);
  source.set_clockspeed(500);
  source.set("A", "1");

  ProgramSettings plain;
  // The target has no fields for extra arguments or show-output, so just the ordinary key and the
  // clock speed are checked here.
  plain.merge_override(source);
  EXPECT_EQ(plain.get("A"), "1");
  EXPECT_EQ(plain.get_clockspeed(), 500u);

  ProgramDefaultSettings defaults;
  defaults.merge_override(source);
  EXPECT_EQ(defaults.get_extra_arguments(), "-v");
  EXPECT_EQ(defaults.get_show_output(), true);

  ProgramDefaultSettings unset;
  // Merging untouched default settings changes nothing: an absent value and a speed of 0 do not
  // overwrite what is there.
  defaults.merge_override(unset);
  EXPECT_EQ(defaults.get_extra_arguments(), "-v");
  EXPECT_EQ(defaults.get_show_output(), true);
  EXPECT_EQ(defaults.get_clockspeed(), 500u);

  ProgramSettings plain_overlay;
  plain_overlay.set("B", "2");
  defaults.merge_override(plain_overlay);
  EXPECT_EQ(defaults.get_extra_arguments(), "-v");
  EXPECT_EQ(defaults.get("B"), "2");
}

// Makes a new object on each call, with extra arguments and show-output left unset for the test to
// fill in.
std::shared_ptr<ProgramDefaultSettings> defaults_with(const char* key, const char* value,
                                                      unsigned clockspeed) {
  auto settings = ProgramDefaultSettings::create();
  settings->set(key, value);
  settings->set_clockspeed(clockspeed);
  return settings;
}

TEST_F(ProgramSettingsTest, TheMapIsWrittenByApplicationIdAndReadBack) {
  PlatformProgramSettingsMap map;
  auto first = defaults_with("Scale", "2", 600);
  first->set_show_output(true);
  map.set("snes9x.pandora", first);
  map.set("other", ProgramDefaultSettings::create());
  const std::string text =
      "snes9x.pandora:\n"
      "  show-output: true\n"
      "  clockspeed: 600\n"
      "  Scale: 2\n"
      "other:\n"
      "  clockspeed: 0\n";
  EXPECT_EQ(write(map), text);

  PlatformProgramSettingsMap back;
  // An entry whose value is a scalar is left out without failing the read, so the map still writes
  // the same text afterwards.
  EXPECT_TRUE(read(text + "skipped: scalar\n", back));
  EXPECT_EQ(back.keys(), (std::vector<std::string>{"snes9x.pandora", "other"}));
  EXPECT_EQ(back.get("snes9x.pandora")->get_show_output(), true);
  EXPECT_EQ(back.get("snes9x.pandora")->get("Scale"), "2");
  EXPECT_EQ(write(back), text);
}

TEST(ProgramSettingsMapTest, ACloneSharesNoSettingsObject) {
  PlatformProgramSettingsMap basis;
  auto settings = defaults_with("Scale", "2", 600);
  settings->set_extra_arguments(std::string("-v"));
  basis.set("app", settings);
  auto clone = PlatformProgramSettingsMap::create_clone(basis);
  ASSERT_TRUE(clone->has_key("app"));
  auto copy = clone->get("app");
  // Compares the pointers, not the contents: the clone must hold another object with equal values.
  // Changing the copy below then leaves the original at "2".
  EXPECT_NE(copy, settings);
  EXPECT_EQ(copy->get("Scale"), "2");
  EXPECT_EQ(copy->get_clockspeed(), 600u);
  EXPECT_EQ(copy->get_extra_arguments(), "-v");
  copy->set("Scale", "3");
  EXPECT_EQ(settings->get("Scale"), "2");
}

}  // namespace
