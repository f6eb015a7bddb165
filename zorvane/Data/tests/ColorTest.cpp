/*
 * Checks how a colour keeps its RGB channels, its HSV components and its spec text in step, and
 * how it is stored as YAML. Tables of known values cover each direction of conversion, and single
 * cases cover the setters, parsing, the packed SDL form and copying. Two rules recur: a text that
 * was parsed is kept as written, while a change of channels or components formats a new "#RRGGBB";
 * and input that cannot be used leaves the colour as it was. The later tests send colours through
 * the YAML builder and parser in memory.
 */
#include <gtest/gtest.h>

#include "Data/Color.h"

namespace {

using Data::Color;

// The hue is in whole degrees from 0 to 360, saturation and value are in whole percent.
struct RgbCase {
  Color::Rgb rgb;
  Color::Hsv hsv;
  const char* spec;
};

// The components are rounded to the nearest whole number. For 23, 142, 203 the value is 203/255 =
// 79.6, so 80; the saturation is 180/203 = 88.7, so 89; and the hue is 60 * (4 + (23 - 142)/180) =
// 200.3, so 200. The near-red 255, 0, 1 has a hue of 359.8, which rounds to 360 and is not brought
// back to 0.
TEST(ColorTest, ChannelsGiveTheirHsvAndSpec) {
  const RgbCase cases[] = {
      {{255, 0, 255}, {300, 100, 100}, "#FF00FF"},
      {{0, 0, 0}, {0, 0, 0}, "#000000"},
      {{255, 255, 255}, {0, 0, 100}, "#FFFFFF"},
      {{0x17, 0x8E, 0xCB}, {200, 89, 80}, "#178ECB"},
      {{10, 11, 12}, {210, 17, 5}, "#0A0B0C"},
      {{255, 0, 0}, {0, 100, 100}, "#FF0000"},
      {{0, 255, 0}, {120, 100, 100}, "#00FF00"},
      {{0, 0, 255}, {240, 100, 100}, "#0000FF"},
      // Red is the largest channel and blue exceeds green: the hue wraps below 360.
      {{255, 0, 1}, {360, 100, 100}, "#FF0001"},
      {{128, 128, 128}, {0, 0, 50}, "#808080"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    auto color = Color::create(c.rgb.red, c.rgb.green, c.rgb.blue);
    // Braces do not allow a narrowing conversion, so the hue is cast to the field's type.
    EXPECT_EQ((Color::Hsv{static_cast<uint16_t>(color->get_hue()), color->get_saturation(),
                          color->get_value()}),
              c.hsv);
    EXPECT_EQ(color->get_spec(), std::optional<std::string>(c.spec));
  }
}

struct HsvCase {
  Color::Hsv hsv;
  Color::Rgb rgb;
};

TEST(ColorTest, HsvGivesItsChannels) {
  const HsvCase cases[] = {
      {{0, 0, 50}, {128, 128, 128}},    {{0, 0, 100}, {255, 255, 255}},
      {{360, 100, 100}, {255, 0, 0}},   {{0, 100, 100}, {255, 0, 0}},
      {{200, 89, 80}, {22, 143, 204}},  {{60, 100, 100}, {255, 255, 0}},
      {{180, 50, 40}, {51, 102, 102}},  {{300, 100, 100}, {255, 0, 255}},
      {{330, 100, 100}, {255, 0, 128}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.hsv.hue << "/" << int(c.hsv.saturation) << "/" << int(c.hsv.value));
    auto color = Color::create_from_hsv(c.hsv.hue, c.hsv.saturation, c.hsv.value);
    EXPECT_EQ((Color::Rgb{color->get_red(), color->get_green(), color->get_blue()}), c.rgb);
    // The hue stays as it was given. Worked out again from the channels, 360 would come back as 0,
    // since both are pure red.
    EXPECT_EQ(color->get_hue(), c.hsv.hue);
    EXPECT_EQ(color->get_spec(), Color::format_spec(c.rgb));
  }
}

// Rounding to whole degrees and percent loses detail: 23, 142, 203 becomes 200/89/80, which gives
// 22, 143, 204. Writing a colour's own components back can therefore shift its channels and its
// spec.
TEST(ColorTest, TheTwoConversionsAreNotExactInverses) {
  auto color = Color::create(0x17, 0x8E, 0xCB);
  color->set_hsv(color->get_hue(), color->get_saturation(), color->get_value());
  EXPECT_EQ((Color::Rgb{color->get_red(), color->get_green(), color->get_blue()}),
            (Color::Rgb{22, 143, 204}));
  EXPECT_EQ(color->get_spec(), std::optional<std::string>("#168FCC"));
}

TEST(ColorTest, OneChannelOrComponentChangesTheOtherSide) {
  auto color = Color::create(0, 0, 0);
  color->set_red(255);
  EXPECT_EQ(color->get_value(), 100);
  EXPECT_EQ(color->get_saturation(), 100);
  // Gives white only because set_red has already raised the value to 100; with the value of the
  // original black the result would stay black.
  color->set_saturation(0);
  EXPECT_EQ((Color::Rgb{color->get_red(), color->get_green(), color->get_blue()}),
            (Color::Rgb{255, 255, 255}));
  EXPECT_EQ(color->get_spec(), std::optional<std::string>("#FFFFFF"));
}

// A 16-bit channel is divided by 257 and rounded to the nearest byte: 128/257 is just under a half
// and gives 0, 129/257 is just over and gives 1.
TEST(ColorTest, GdkChannelsScaleToBytes) {
  EXPECT_EQ(Color::gdk_channel_to_byte(0), 0);
  EXPECT_EQ(Color::gdk_channel_to_byte(65535), 255);
  EXPECT_EQ(Color::gdk_channel_to_byte(0x8080), 128);
  EXPECT_EQ(Color::gdk_channel_to_byte(128), 0);
  EXPECT_EQ(Color::gdk_channel_to_byte(129), 1);
}

// The spec keeps the letter case, the name or the short form it was given, although different
// texts give the same channels. A single digit stands for the full range, so F becomes 255 and not
// 240.
TEST(ColorTest, ParseKeepsTheGivenText) {
  const struct {
    const char* text;
    Color::Rgb rgb;
  } cases[] = {
      {"#00498A", {0, 73, 138}},          {"#00498a", {0, 73, 138}},
      {"white", {255, 255, 255}},         {"#FFF", {255, 255, 255}},
      {"#ffffffffffff", {255, 255, 255}}, {"#0F3854", {0x0F, 0x38, 0x54}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto color = Color::parse(std::string(c.text));
    ASSERT_TRUE(color);
    EXPECT_EQ((Color::Rgb{color->get_red(), color->get_green(), color->get_blue()}), c.rgb);
    EXPECT_EQ(color->get_spec(), std::optional<std::string>(c.text));
  }
  EXPECT_FALSE(Color::parse(std::string("no colour")));
  EXPECT_FALSE(Color::parse(std::string("")));
}

// Red is in the lowest byte, then green, then blue: 0, 0x49, 0x8A packs to 0x8A4900. The top byte
// is ignored on the way in and zero on the way out. A text that does not parse gives 0, the same
// number as black.
TEST(ColorTest, ParseSdlPacksRedLowest) {
  EXPECT_EQ(Color::parse_sdl(std::string("#00498A")), 0x8A4900u);
  EXPECT_EQ(Color::parse_sdl(std::string("nonsense")), 0u);
  auto color = Color::create_from_sdl(0xFF8A4900u);
  EXPECT_EQ((Color::Rgb{color->get_red(), color->get_green(), color->get_blue()}),
            (Color::Rgb{0, 73, 138}));
  EXPECT_EQ(color->get_sdl_color(), 0x8A4900u);
}

TEST(ColorTest, SetSpecWithAnUnparsableTextKeepsTheColour) {
  auto color = Color::create(1, 2, 3);
  color->set_spec(std::string("not a colour"));
  EXPECT_EQ(color->get_spec(), std::optional<std::string>("#010203"));
  EXPECT_EQ(color->get_red(), 1);
  color->set_spec(std::nullopt);
  EXPECT_EQ(color->get_spec(), std::optional<std::string>("#010203"));
}

// A spec made anew from the channels would read "#FFFFFF"; "white" shows that the text itself is
// copied.
TEST(ColorTest, CopyTakesTheComponentsAsTheyAre) {
  auto color = Color::parse(std::string("white"));
  auto copy = color->copy();
  EXPECT_EQ(copy->get_spec(), std::optional<std::string>("white"));
  EXPECT_EQ(copy->get_value(), 100);
  Color other;
  other.copy_from(copy.get());
  EXPECT_EQ(other.get_spec(), std::optional<std::string>("white"));
  EXPECT_EQ(other.get_blue(), 255);
}

// Each call is one step or more past a limit of 100, 100 or 360. In set_hsv one bad component
// refuses the whole call, so the valid hue and saturation of 10 are not applied either.
TEST(ColorTest, OutOfRangeHsvIsRefused) {
  auto color = Color::create(1, 2, 3);
  color->set_saturation(101);
  color->set_value(200);
  color->set_hue(361);
  color->set_hsv(10, 10, 101);
  EXPECT_EQ(color->get_spec(), std::optional<std::string>("#010203"));
}

}  // namespace

#include <glib.h>

#include "libquillory/DataInterface.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"

namespace {

using Data::Color;

// The store only supplies its builder and parser. No test here loads or saves through it, so its
// root need not exist.
class ColorYamlTest : public testing::Test {
 protected:
  std::string write(const Color& color) {
    return Quillory::Yaml::DocumentWriter::write_to_string(Quillory::Yaml::Document(
        store_.get_builder().build_value(Quillory::Value::from_object(color.copy())), true));
  }
  // apply_yaml_node has to return true even for a node that is no colour; such a node is ignored,
  // not reported as a failure.
  void read(const std::string& text, Color& color) {
    Quillory::Yaml::DocumentReader reader(text);
    auto document = reader.read_document();
    EXPECT_TRUE(color.apply_yaml_node(*document->get_root(), store_.get_parser()));
  }

  Quillory::DataInterface store_{"/nonexistent/root"};
};

// A "#" at the start of a plain YAML scalar would begin a comment, so such specs are quoted while
// a name is not.
TEST_F(ColorYamlTest, AColourIsWrittenAsItsSpec) {
  EXPECT_EQ(write(*Color::create(255, 0, 255)), "! '#FF00FF'\n");
  EXPECT_EQ(write(*Color::parse(std::string("white"))), "white\n");
  // A colour that never received a value still names its channels.
  EXPECT_EQ(write(Color()), "! '#000000'\n");
}

TEST_F(ColorYamlTest, AColourIsReadBackAsTheTextItWasGiven) {
  const char* texts[] = {"#FF00FF", "#00498a", "white", "#FFF"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    auto original = Color::parse(std::string(text));
    Color back;
    read(write(*original), back);
    EXPECT_EQ(back.get_spec(), std::optional<std::string>(text));
    EXPECT_EQ(back.get_sdl_color(), original->get_sdl_color());
  }
}

// A mapping, a sequence, a null and a scalar that names no colour, in that order.
TEST_F(ColorYamlTest, NodesThatAreNoColourKeepTheCurrentValue) {
  const char* texts[] = {"red: 1\n", "- '#FFFFFF'\n", "!!null\n", "no colour at all\n"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    auto color = Color::create(1, 2, 3);
    read(text, *color);
    EXPECT_EQ(color->get_spec(), std::optional<std::string>("#010203"));
    EXPECT_EQ(color->get_red(), 1);
  }
}

// The notification depends on the text alone: an unparsable one still notifies, though the colour
// keeps its value, and only the identical text is silent. The handler filters by name, so other
// properties that change along with the spec are not counted.
TEST_F(ColorYamlTest, SetSpecNotifiesUnlessTheTextIsTheSame) {
  auto color = Color::create(1, 2, 3);
  int notified = 0;
  color->signal_notify().connect([&notified](const Quillory::Property& property) {
    if (property.name() == "spec") ++notified;
  });
  color->set_spec(std::string("#010203"));
  EXPECT_EQ(notified, 0);
  color->set_spec(std::string("not a colour"));
  EXPECT_EQ(notified, 1);
  color->set_spec(std::string("#0A0B0C"));
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(color->get_blue(), 12);
}

}  // namespace
