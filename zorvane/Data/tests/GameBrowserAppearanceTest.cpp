/*
 * Checks how a game browser's font, font size and colours are normalised, written as YAML, read
 * back, compared and resolved against a fallback and the defaults. The fixture's two helpers work
 * on strings: one builds a node and writes it as text, the other parses text and applies its root
 * node to an appearance that already exists. Because reading applies onto an object, the tests
 * start either from an empty appearance, to see what the text alone gives, or from the default
 * one, to see what the text leaves untouched. Messages that GLib logs while a colour is parsed are
 * collected through a temporary default log handler.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/GameBrowserAppearance.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"

namespace {

using Data::Color;
using Data::GameBrowserAppearance;

class LogCapture {
 public:
  // GLib hands the pointer given here back to handle() as its last argument, which is how a static
  // function reaches this object. The handler that was in force is kept so that it can be put
  // back.
  LogCapture() { previous_ = g_log_set_default_handler(&LogCapture::handle, this); }
  // GLib would otherwise go on calling handle() with a pointer to an object that is gone.
  ~LogCapture() { g_log_set_default_handler(previous_, nullptr); }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  static void handle(const gchar*, GLogLevelFlags level, const gchar* message, gpointer self) {
    // The level is a bit mask that can carry flags beside the level itself, so it is tested with &
    // and not with ==. Messages of other levels are dropped.
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL))
      static_cast<LogCapture*>(self)->messages_.push_back(message);
  }
  GLogFunc previous_;
  std::vector<std::string> messages_;
};

class GameBrowserAppearanceTest : public testing::Test {
 protected:
  std::string write(const GameBrowserAppearance& appearance) {
    return Quillory::Yaml::DocumentWriter::write_to_string(
        Quillory::Yaml::Document(appearance.build_yaml_node(store_.get_builder()), true));
  }
  bool read(const std::string& text, GameBrowserAppearance& appearance) {
    Quillory::Yaml::DocumentReader reader(text);
    auto document = reader.read_document();
    return appearance.apply_yaml_node(*document->get_root(), store_.get_parser());
  }

  // The fixture asks the store only for its YAML builder and parser and loads or saves nothing
  // through it, so the root need not exist.
  Quillory::DataInterface store_{"/nonexistent/root"};
};

TEST(GameBrowserAppearanceFontSizeTest, SizesAreNormalised) {
  // Zero and less become 0, which stands for no size; other sizes are brought into 10 to 24. So -5
  // gives 0, 5 gives 10, 19 stays and 30 gives 24.
  const struct {
    int given;
    int stored;
  } cases[] = {{0, 0}, {-5, 0}, {1, 10}, {5, 10}, {10, 10}, {19, 19}, {24, 24}, {30, 24}};
  for (const auto& c : cases) {
    GameBrowserAppearance appearance;
    appearance.set_font_size(c.given);
    EXPECT_EQ(appearance.get_font_size(), c.stored) << c.given;
  }
}

TEST_F(GameBrowserAppearanceTest, OnlyValuesThatAreSetAreWritten) {
  GameBrowserAppearance appearance;
  EXPECT_EQ(write(appearance), "{}\n");
  // A size without a font is held but not written, and does not count as data. The same 12 appears
  // in the text below once a font is set.
  appearance.set_font_size(12);
  EXPECT_EQ(write(appearance), "{}\n");
  EXPECT_FALSE(appearance.has_data());
  appearance.set_selected_item_color(Color::parse(std::string("white")));
  EXPECT_EQ(write(appearance), "selected-item-color: white\n");
  EXPECT_TRUE(appearance.has_data());
  appearance.set_font(std::string("fonts/a font.ttf"));
  EXPECT_EQ(write(appearance),
            "font: fonts/a font.ttf\nfont-size: 12\nselected-item-color: white\n");
}

TEST_F(GameBrowserAppearanceTest, TheDefaultAppearanceRoundTrips) {
  auto appearance = GameBrowserAppearance::create_default();
  // The colours are quoted because a plain # after a space would start a YAML comment.
  const std::string text = "font: " + GameBrowserAppearance::get_default_font() +
                           "\n"
                           "font-size: 19\n"
                           "item-color: ! '#178ECB'\n"
                           "selected-item-color: ! '#FFFFFF'\n"
                           "background-color: ! '#0F3854'\n";
  EXPECT_EQ(write(*appearance), text);
  // Starting from an empty object means that each value compared below must have come from the
  // text.
  GameBrowserAppearance back;
  EXPECT_TRUE(read(text, back));
  EXPECT_TRUE(back.matches(*appearance));
  EXPECT_EQ(write(back), text);
}

TEST_F(GameBrowserAppearanceTest, ReadingChangesOnlyTheKeysPresent) {
  auto appearance = GameBrowserAppearance::create_default();
  EXPECT_TRUE(read("{}\n", *appearance));
  EXPECT_TRUE(appearance->matches(*GameBrowserAppearance::create_default()));
  // An unknown key is passed over without failing the read, and a size from text gets the same
  // limits as one from the setter, so 3 becomes 10. The item colour, which the text does not name,
  // keeps its default.
  EXPECT_TRUE(read("font-size: 3\nunknown: 1\n", *appearance));
  EXPECT_EQ(appearance->get_font_size(), 10);
  EXPECT_EQ(appearance->get_item_color()->get_spec(), std::optional<std::string>("#178ECB"));
  // A root that is a sequence and not a mapping is the case where applying reports false.
  EXPECT_FALSE(read("- font\n", *appearance));
}

// A bad colour does not fail the read: a plain word, a null and a mapping all give the default of
// the key they stand under. The short '#123' does parse, and keeps its own text instead of being
// widened to six digits.
TEST_F(GameBrowserAppearanceTest, AColourThatDoesNotParseGivesTheDefaultOfItsKey) {
  const struct {
    const char* text;
    const char* spec;
  } cases[] = {
      {"item-color: no colour\n", "#178ECB"},
      {"item-color: !!null\n", "#178ECB"},
      {"background-color: {a: b}\n", "#0F3854"},
      {"selected-item-color: '#123'\n", "#123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GameBrowserAppearance appearance;
    LogCapture log;
    EXPECT_TRUE(read(c.text, appearance));
    // Each text names one colour key and the appearance starts empty, so the first colour found is
    // the one under test.
    auto color = appearance.get_item_color()         ? appearance.get_item_color()
                 : appearance.get_background_color() ? appearance.get_background_color()
                                                     : appearance.get_selected_item_color();
    ASSERT_TRUE(color);
    EXPECT_EQ(color->get_spec(), std::optional<std::string>(c.spec));
  }
  GameBrowserAppearance appearance;
  LogCapture log;
  read("item-color: no colour\n", appearance);
  // Comparing the whole vector also shows that one bad colour logs one message and no more.
  EXPECT_EQ(log.messages(),
            std::vector<std::string>{"Color:140: Unable to parse color spec: no colour"});
}

TEST(GameBrowserAppearanceCompareTest, MatchesComparesColourTexts) {
  auto appearance = GameBrowserAppearance::create_default();
  auto copy = appearance->copy();
  EXPECT_TRUE(appearance->matches(*copy));
  // The copy has colour objects of its own, so matches() above cannot have relied on equal
  // pointers.
  EXPECT_NE(copy->get_item_color(), appearance->get_item_color());
  copy->set_selected_item_color(Color::parse(std::string("white")));
  EXPECT_FALSE(appearance->matches(*copy));
  EXPECT_TRUE(GameBrowserAppearance().matches(GameBrowserAppearance()));
}

TEST(GameBrowserAppearanceResolveTest, FallBackThenDefaults) {
  GameBrowserAppearance empty;
  const GameBrowserAppearance::Look defaults{
      GameBrowserAppearance::get_default_font(), 19, Color::parse_sdl(std::string("#178ECB")),
      Color::parse_sdl(std::string("#FFFFFF")), Color::parse_sdl(std::string("#0F3854"))};
  EXPECT_EQ(empty.resolve(nullptr), defaults);

  GameBrowserAppearance fallback;
  fallback.set_item_color(Color::create(1, 2, 3));
  fallback.set_font_size(12);
  GameBrowserAppearance::Look expected = defaults;
  // The first component lands in the lowest byte: 1, 2, 3 gives 3 << 16 | 2 << 8 | 1, which is
  // 0x030201.
  expected.item_color = 0x030201;
  // The fallback's size counts here although the fallback has no font, unlike in the written text.
  expected.font_size = 12;
  EXPECT_EQ(empty.resolve(&fallback), expected);

  GameBrowserAppearance own;
  own.set_font(std::string("/own.ttf"));
  own.set_item_color(Color::create(4, 5, 6));
  expected.font = "/own.ttf";
  expected.item_color = 0x060504;
  // Each value is resolved by itself: font and item colour come from the object, the size 12 still
  // from the fallback, and the other two colours from the defaults.
  EXPECT_EQ(own.resolve(&fallback), expected);
}

}  // namespace
