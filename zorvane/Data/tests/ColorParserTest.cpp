#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "Data/Color.h"

// The data model parses colour texts without GDK; GTK+ code that shows a colour parses the same
// texts with GDK. Only this test links both, to hold them to one answer.

namespace {

using Data::Color;

TEST(ColorParserTest, EveryTextParsesAsGdkParsesIt) {
  const struct {
    const char* text;
    bool parses;
  } cases[] = {
      // The defaults, and the form the colour editor writes.
      {"#178ECB", true},
      {"#FFFFFF", true},
      {"#0F3854", true},
      {"#00498A", true},
      {"#0A0B0C", true},
      // One to four digits a channel, in either case.
      {"#FFF", true},
      {"#1a2", true},
      {"#12aB3c", true},
      {"#123456789", true},
      {"#ABCDEF012", true},
      {"#ffffffffffff", true},
      {"#0000ffff8080", true},
      // Names, in any case, with or without blanks.
      {"white", true},
      {"WHITE", true},
      {"black", true},
      {"navy", true},
      {"dark slate gray", true},
      {"DarkSlateGray", true},
      {"light goldenrod yellow", true},
      // No whole number of digits a channel, more than four, no number sign, blanks, no name.
      {"", false},
      {"#", false},
      {"#8", false},
      {"#88", false},
      {"#1234", false},
      {"#12345", false},
      {"#1234567", false},
      {"#FF00FF00", false},
      {"#1234567890123", false},
      {"#ffffffffffffff", false},
      {"#GGGGGG", false},
      {"FF00FF", false},
      {"#FF00FF ", false},
      {" #FF00FF", false},
      {"whitee", false},
      {"no colour", false},
      {"rgb(1,2,3)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    GdkColor gdk{};
    ASSERT_EQ(gdk_color_parse(c.text, &gdk), c.parses);
    auto color = Color::parse(std::string(c.text));
    ASSERT_EQ(bool(color), c.parses);
    if (!color) continue;
    EXPECT_EQ(
        (Color::Rgb{color->get_red(), color->get_green(), color->get_blue()}),
        (Color::Rgb{Color::gdk_channel_to_byte(gdk.red), Color::gdk_channel_to_byte(gdk.green),
                    Color::gdk_channel_to_byte(gdk.blue)}));
    EXPECT_EQ(color->get_spec(), std::optional<std::string>(c.text));
  }
}

}  // namespace
