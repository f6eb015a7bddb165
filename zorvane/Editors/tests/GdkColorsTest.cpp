/*
 * Checks the conversions between GdkColor, with 16 bits per channel, and Color, with byte
 * channels, HSV values and a text spec. Towards Color, each channel is rounded to a byte and the
 * spec is rebuilt from the bytes; towards GDK, the spec is parsed and the channels serve only when
 * there is none. Errors show up as critical log messages, which LogCapture collects.
 */
#include "Editors/GdkColors.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "Data/Color.h"
#include "pnd/testing/LogCapture.h"

namespace {

using Data::Color;

Color::Rgb rgb_of(const Color& color) {
  return {color.get_red(), color.get_green(), color.get_blue()};
}

TEST(GdkColorsTest, GdkChannelsBecomeBytesWithHsvAndSpec) {
  // One byte step is 65535 / 255 = 257, so 128 rounds to 0, 129 to 1, and 0x8080 is exactly 128.
  // The last colour also shows that a hue can be 360: 359.5 is rounded up and not wrapped to 0.
  const struct {
    GdkColor gdk;
    Color::Rgb rgb;
    Color::Hsv hsv;
    const char* spec;
  } cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "#000000"},
      {{0, 65535, 65535, 65535}, {255, 255, 255}, {0, 0, 100}, "#FFFFFF"},
      {{0, 65535, 0, 65535}, {255, 0, 255}, {300, 100, 100}, "#FF00FF"},
      // Half a step rounds up; the pixel value plays no part.
      {{7, 0x8080, 128, 129}, {128, 0, 1}, {360, 100, 50}, "#800001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    auto color = Editors::create_color_from_gdk(&c.gdk);
    ASSERT_TRUE(color);
    EXPECT_EQ(rgb_of(*color), c.rgb);
    EXPECT_EQ((Color::Hsv{static_cast<uint16_t>(color->get_hue()), color->get_saturation(),
                          color->get_value()}),
              c.hsv);
    EXPECT_EQ(color->get_spec(), std::optional<std::string>(c.spec));

    // Overwriting an existing colour must replace its "white" spec too, and must do so without a
    // property notification.
    auto named = Color::parse(std::string("white"));
    int notified = 0;
    named->signal_notify().connect([&notified](const Quillory::Property&) { ++notified; });
    Editors::set_gdk_color(*named, &c.gdk);
    EXPECT_EQ(rgb_of(*named), c.rgb);
    EXPECT_EQ(named->get_spec(), std::optional<std::string>(c.spec));
    EXPECT_EQ(notified, 0);
  }
}

TEST(GdkColorsTest, ANullRecordIsRefused) {
  auto color = Color::parse(std::string("white"));
  LibPnd::LogCapture log;
  EXPECT_FALSE(Editors::create_color_from_gdk(nullptr));
  Editors::set_gdk_color(*color, nullptr);
  auto critical = log.texts(G_LOG_LEVEL_CRITICAL);
  // One message per call. The colour keeps its spec and channels, as the checks below show.
  ASSERT_EQ(critical.size(), 2u);
  for (const auto& text : critical) EXPECT_NE(text.find("color != NULL"), std::string::npos);
  EXPECT_EQ(color->get_spec(), std::optional<std::string>("white"));
  EXPECT_EQ(rgb_of(*color), (Color::Rgb{255, 255, 255}));
}

TEST(GdkColorsTest, TheSpecIsParsedByGdk) {
  const struct {
    const char* spec;
    guint16 red, green, blue;
  } cases[] = {
      {"white", 65535, 65535, 65535},
      {"#00498a", 0, 0x4949, 0x8A8A},
      // Every digit given is kept, not only the byte the channels hold.
      {"#123456789abc", 0x1234, 0x5678, 0x9ABC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    GdkColor gdk = Editors::get_gdk_color(*Color::parse(std::string(c.spec)));
    EXPECT_EQ(gdk.red, c.red);
    EXPECT_EQ(gdk.green, c.green);
    EXPECT_EQ(gdk.blue, c.blue);
  }
}

TEST(GdkColorsTest, AColourWithoutSpecGivesItsChannels) {
  LibPnd::LogCapture log;
  GdkColor gdk = Editors::get_gdk_color(Color());
  // Comparing the whole list also proves that the failed parse is reported just once. The result
  // then comes from the channels, which are 0 in a default colour.
  EXPECT_EQ(
      log.texts(G_LOG_LEVEL_CRITICAL),
      (std::vector<std::string>{"Color:151: Internal error: unable to parse color spec '(null)'"}));
  EXPECT_EQ(gdk.red, 0);
  EXPECT_EQ(gdk.green, 0);
  EXPECT_EQ(gdk.blue, 0);
}

}  // namespace
