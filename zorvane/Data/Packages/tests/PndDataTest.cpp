/*
 * Checks the in-memory index of packages: finding applications by id, sorting the matches,
 * handling duplicate or absent ids, and building the tree of categories. Most tests describe
 * packages as short tables, which make_pnd turns into records and make_index hands to the index as
 * a finished cache, so no package library is needed. Two fixtures hold the shared data, one for id
 * lookups and one for categories. Results are mostly compared as lists of ids, in order.
 */
#include "Data/Packages/PndData.h"

#include <glib.h>
#include <gtest/gtest.h>

#include "pnd/testing/LogCapture.h"

#include <string>
#include <vector>

using namespace Data::Packages;

namespace {

// A null pointer stands for an absent field and "" for one that is present but empty. Trailing
// fields can be left out of a table and are then absent.
struct WantedApp {
  const char* id;
  const char* title = nullptr;
  const char* main = nullptr;
  const char* sub1 = nullptr;
  const char* sub2 = nullptr;
};

// Keeps null apart from "": the first becomes no value, the second an empty string.
std::optional<std::string> opt(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

std::shared_ptr<PndItem> make_pnd(const char* pnd_id, std::vector<WantedApp> apps) {
  auto pnd = std::make_shared<PndItem>();
  pnd->set_pnd_id(opt(pnd_id));
  // The file is named after the id, so "alpha" lies at /media/card/alpha.pnd; a package without an
  // id gets none.pnd.
  pnd->set_filename(std::string(pnd_id ? pnd_id : "none") + ".pnd");
  pnd->set_path(std::string("/media/card/"));
  for (const auto& wanted : apps) {
    auto app = std::make_shared<AppItem>();
    app->set_id(opt(wanted.id));
    app->set_title(opt(wanted.title));
    app->set_main_category(opt(wanted.main));
    app->set_subcategory1(opt(wanted.sub1));
    app->set_subcategory2(opt(wanted.sub2));
    // Attaches the application to the package. Changes made to the package later, such as a new
    // path, show through the application.
    pnd->append_app(app);
  }
  return pnd;
}

std::shared_ptr<PndData> make_index(PndCache::PndList pnds) {
  // The cache is handed in ready-made, so the folder name only fills the parameter.
  return std::make_shared<PndData>(std::make_shared<Quillory::DataInterface>("unused"),
                                   std::make_shared<PndCache>(std::move(pnds)));
}

std::vector<std::string> ids(const PndData::AppList& apps) {
  std::vector<std::string> result;
  // An application without an id still takes a place in the list, so lengths and positions stay
  // true.
  for (const auto& app : apps) result.push_back(app->get_id().value_or("<null>"));
  return result;
}

class PndDataLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "emu.snes" is in two packages on purpose, and the first two titles differ only in case, so
    // that sorting has to fall back on the ids.
    index_ = make_index({
        make_pnd("alpha", {{"emu.snes", "Snes9x"}, {"emu.snes.debug", "snes9x"}}),
        make_pnd("beta", {{"emu.gba", "Zgba"}, {"tool.editor", "Editor"}}),
        make_pnd("gamma", {{"emu.snes", "Other Snes"}}),
    });
  }
  std::shared_ptr<PndData> index_;
};

TEST_F(PndDataLookupTest, LooksUpApplicationsByEveryIdType) {
  struct Case {
    const char* text;
    std::optional<std::string> pnd;
    AppIdType type;
    const char* expected_id;            // of get_app; null for none
    const char* expected_pnd;           // package of the application found
    std::vector<std::string> matching;  // get_matching_apps (pnd ignored)
  };
  // A package id that is not known is ignored, so "unknown" still finds alpha's application; a
  // known package that lacks the id gives nothing, as alpha does for "emu.gba". Matching lists
  // name "emu.snes" once although two packages have it. For the prefix "emu." get_app returns
  // "emu.snes", not the head of the sorted list. Empty text, a broken pattern and an id type
  // outside the enum all find nothing.
  const std::vector<Case> cases = {
      {"emu.snes", std::nullopt, AppIdType::EXACT, "emu.snes", "alpha", {"emu.snes"}},
      {"emu.snes", "gamma", AppIdType::EXACT, "emu.snes", "gamma", {"emu.snes"}},
      {"emu.snes", "unknown", AppIdType::EXACT, "emu.snes", "alpha", {"emu.snes"}},
      {"emu.gba", "alpha", AppIdType::EXACT, nullptr, nullptr, {"emu.gba"}},
      {"missing", std::nullopt, AppIdType::EXACT, nullptr, nullptr, {}},
      {"emu.",
       std::nullopt,
       AppIdType::PREFIX,
       "emu.snes",
       "alpha",
       {"emu.snes.debug", "emu.snes", "emu.gba"}},
      {"emu.",
       "beta",
       AppIdType::PREFIX,
       "emu.gba",
       "beta",
       {"emu.snes.debug", "emu.snes", "emu.gba"}},
      {".editor", std::nullopt, AppIdType::SUFFIX, "tool.editor", "beta", {"tool.editor"}},
      {"snes$", std::nullopt, AppIdType::REGEX, "emu.snes", "alpha", {"emu.snes"}},
      {"s.e", std::nullopt, AppIdType::REGEX, "emu.snes", "alpha", {"emu.snes.debug", "emu.snes"}},
      {"([unclosed", std::nullopt, AppIdType::REGEX, nullptr, nullptr, {}},
      {"", std::nullopt, AppIdType::PREFIX, nullptr, nullptr, {}},
      {"", std::nullopt, AppIdType::EXACT, nullptr, nullptr, {}},
      {"emu.", std::nullopt, static_cast<AppIdType>(7), nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    // Names the failing row, since the checks below are shared by all of them.
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(static_cast<int>(c.type)));
    auto app = index_->get_app(c.text, c.pnd, c.type);
    if (c.expected_id == nullptr) {
      EXPECT_EQ(app, nullptr);
    } else {
      ASSERT_NE(app, nullptr);
      EXPECT_EQ(app->get_id(), c.expected_id);
      EXPECT_EQ(app->get_package_id(), c.expected_pnd);
    }
    // The package id of the row plays no part here, so rows that differ only in it expect the same
    // list.
    EXPECT_EQ(ids(index_->get_matching_apps(c.text, c.type)), c.matching);
  }
}

TEST_F(PndDataLookupTest, ARegexThatDoesNotCompileMatchesNothingQuietly) {
  // A static variable can be used in a lambda without a capture, and only a lambda without
  // captures converts to the C function pointer GLib takes. The reset below keeps a repeated run
  // from starting with an old count.
  static int messages = 0;
  messages = 0;
  auto old = g_log_set_default_handler(
      [](const gchar*, GLogLevelFlags, const gchar*, gpointer) { ++messages; }, nullptr);
  EXPECT_EQ(index_->get_app("(", std::nullopt, AppIdType::REGEX), nullptr);
  EXPECT_TRUE(index_->get_matching_apps("[a-", AppIdType::REGEX).empty());
  // The earlier handler goes back before the count is checked, so later tests log as usual.
  g_log_set_default_handler(old, nullptr);
  EXPECT_EQ(messages, 0);
}

TEST_F(PndDataLookupTest, AnIdInTwoPackagesResolvesToTheFirstAndListsBoth) {
  // Packages come in catalogue order, and the first of them is the one a lookup without a package
  // id uses.
  auto pnds = index_->get_app_pnds("emu.snes");
  ASSERT_EQ(pnds.size(), 2u);
  EXPECT_EQ(pnds[0]->get_pnd_id(), "alpha");
  EXPECT_EQ(pnds[1]->get_pnd_id(), "gamma");
  EXPECT_TRUE(index_->get_app_pnds("nothing").empty());
  EXPECT_EQ(ids(index_->get_pnd_apps("beta")),
            (std::vector<std::string>{"emu.gba", "tool.editor"}));
  EXPECT_TRUE(index_->get_pnd_apps("nothing").empty());
}

TEST(PndDataTest, AnIdFoundInSeveralPackagesIsWarnedOfNamingThePackageUsedAndEachOther) {
  auto first = make_pnd("emu", {{"emu.snes", "Snes9x"}, {"emu.gba", "Gba"}});
  first->set_path(std::string("/media/card1/pandora/apps/"));
  // This package has the same id as the first but lies in another folder, so only the full paths
  // in the warnings can tell the two apart.
  auto copy = make_pnd("emu", {{"emu.snes", "Snes9x"}});
  copy->set_path(std::string("/media/card2/pandora/apps/"));
  auto other = make_pnd("other", {{"emu.snes", "Other Snes"}, {"other.tool", "Tool"}});
  // Set up before the index so that messages from building it and from looking up are both caught.
  LibPnd::LogCapture log;
  auto index = make_index({first, copy, other});
  // The first package keeps the id; each other one gets a line.
  EXPECT_EQ(index->get_app("emu.snes", std::nullopt, AppIdType::EXACT)->get_fullpath(),
            "/media/card1/pandora/apps/emu.pnd");
  const std::string used = "/media/card1/pandora/apps/emu.pnd";
  // Three packages hold "emu.snes", which gives two lines, each naming the one in use first.
  // "emu.gba" and "other.tool" occur once and give none.
  EXPECT_EQ(
      log.texts(G_LOG_LEVEL_WARNING),
      (std::vector<std::string>{"PndData: the application 'emu.snes' is in both '" + used +
                                    "' and '/media/card2/pandora/apps/emu.pnd'; the first is used.",
                                "PndData: the application 'emu.snes' is in both '" + used +
                                    "' and '/media/card/other.pnd'; the first is used."}));

  // Ids found once say nothing.
  log.clear();
  make_index({make_pnd("a", {{"a.app"}}), make_pnd("b", {{"b.app"}})});
  EXPECT_TRUE(log.texts(G_LOG_LEVEL_WARNING).empty());
}

TEST(PndDataTest, MatchingAppsSortByTitleThenLongerIdFirst) {
  // An absent title sorts before the others. "mario" and "Mario" are equal without regard to case,
  // so the longer id x.abc goes before x.ab, and "Zebra" comes last.
  auto index = make_index({make_pnd(
      "p",
      {{"x.third", "Zebra"}, {"x.ab", "mario"}, {"x.abc", "Mario"}, {"x.untitled", nullptr}})});
  EXPECT_EQ(ids(index->get_matching_apps("x.", AppIdType::PREFIX)),
            (std::vector<std::string>{"x.untitled", "x.abc", "x.ab", "x.third"}));
}

TEST(PndDataTest, RecordsWithoutIdsStayListedButAreNotIndexed) {
  // The first package has no id but its application does, and the second is the reverse.
  auto index = make_index({make_pnd(nullptr, {{"a.app", "A"}}), make_pnd("p", {{nullptr, "B"}})});
  EXPECT_EQ(index->get_all_pnds().size(), 2u);
  EXPECT_NE(index->get_app("a.app", std::nullopt, AppIdType::EXACT), nullptr);
  // An empty pattern finds nothing, although as a regular expression it would match any text. The
  // pattern "." in the next check shows that only the application with an id is searched.
  EXPECT_EQ(ids(index->get_matching_apps("", AppIdType::REGEX)), std::vector<std::string>{});
  EXPECT_EQ(ids(index->get_matching_apps(".", AppIdType::REGEX)),
            std::vector<std::string>{"a.app"});
  // The application without an id can still be reached through its package.
  EXPECT_EQ(index->get_pnd_apps("p").size(), 1u);
}

TEST(PndDataTest, AnEmptyIndexAnswersNothing) {
  // Without a cache the index starts empty, and lookups then give null or empty lists.
  PndData index(std::make_shared<Quillory::DataInterface>("unused"));
  EXPECT_EQ(index.get_pnd("p"), nullptr);
  EXPECT_EQ(index.get_app("a", std::nullopt, AppIdType::EXACT), nullptr);
  EXPECT_TRUE(index.get_matching_apps("a", AppIdType::PREFIX).empty());
  EXPECT_TRUE(index.get_main_category_names().empty());
  EXPECT_EQ(index.get_category_from_path("Game"), nullptr);
}

TEST(PndDataTest, ALaterPackageWithTheSameIdReplacesTheEarlierInTheIndexOnly) {
  auto first = make_pnd("same", {{"one"}});
  auto second = make_pnd("same", {{"two"}});
  auto index = make_index({first, second});
  // For package ids the last one wins, while for application ids the first one does. The full list
  // keeps both packages.
  EXPECT_EQ(index->get_pnd("same"), second);
  EXPECT_EQ(index->get_all_pnds().size(), 2u);
}

TEST(PndDataTest, AnApplicationOutlivesItsIndex) {
  std::shared_ptr<AppItem> app;
  {
    auto index = make_index({make_pnd("pkg", {{"the.app", "T"}})});
    app = index->get_app("the.app", std::nullopt, AppIdType::EXACT);
    // Loading an empty cache drops the packages from the index, and the end of the block then
    // drops the index itself. The application must still know its package's values.
    index->reload_from_cache(PndCache());
  }
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->get_package_id(), "pkg");
  EXPECT_EQ(app->get_filename(), "pkg.pnd");
  EXPECT_EQ(app->get_fullpath(), "/media/card/pkg.pnd");
}

class PndCategoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The columns are id, title, main category and two subcategories. The rows cover no
    // subcategory, one, two different ones, the same one twice, an empty main category, an empty
    // first subcategory and a main category in other case.
    index_ = make_index({
        make_pnd("p1", {{"plain", "Plain", "Game"},
                        {"rpg", "Rpg", "Game", "RPG"},
                        {"both", "Both", "Game", "RPG", "Puzzle"},
                        {"twice", "Twice", "Game", "Puzzle", "Puzzle"}}),
        make_pnd("p2", {{"nowhere", "N", "", "RPG"},
                        {"util", "U", "Utility"},
                        {"second", "S", "Game", "", "Action"},
                        {"lower", "L", "game"}}),
    });
  }
  std::shared_ptr<PndData> index_;
};

TEST_F(PndCategoryTest, BuildsTheTreeInOrderOfFirstAppearance) {
  // Names are case-sensitive, so "Game" and "game" are two categories. The empty main category of
  // "nowhere" creates none, and its subcategory is dropped with it.
  EXPECT_EQ(index_->get_main_category_names(),
            (std::vector<std::string>{"Game", "Utility", "game"}));
  auto game = index_->get_category("Game");
  ASSERT_NE(game, nullptr);
  // An application with a subcategory is listed there and not directly under the main category.
  EXPECT_EQ(ids(game->get_apps()), std::vector<std::string>{"plain"});
  std::vector<std::string> subs;
  for (const auto& sub : game->get_subcategories()) subs.push_back(sub->get_name());
  // "both" adds Puzzle after RPG, and "second" adds Action although its first subcategory is
  // empty.
  EXPECT_EQ(subs, (std::vector<std::string>{"RPG", "Puzzle", "Action"}));
  EXPECT_EQ(ids(game->get_subcategory("RPG")->get_apps()),
            (std::vector<std::string>{"rpg", "both"}));
  // "twice" names Puzzle in both fields and is therefore listed twice; duplicates are not removed.
  EXPECT_EQ(ids(game->get_subcategory("Puzzle")->get_apps()),
            (std::vector<std::string>{"both", "twice", "twice"}));
  // The main category's own applications come first, then each subcategory in turn: 1 + 2 + 3 + 1
  // gives 7 entries, with "both" and "twice" repeated.
  EXPECT_EQ(ids(game->get_all_apps()),
            (std::vector<std::string>{"plain", "rpg", "both", "both", "twice", "twice", "second"}));
  EXPECT_EQ(game->get_subcategory("rpg"), nullptr);
  EXPECT_EQ(game->get_subcategory("RPG")->get_path(), "Game/RPG");
  EXPECT_EQ(game->get_subcategory("RPG")->get_parent(), game);
  EXPECT_EQ(game->get_path(), "Game");
  EXPECT_EQ(game->get_parent(), nullptr);
  ASSERT_EQ(index_->get_main_categories().size(), 3u);
  EXPECT_EQ(index_->get_main_categories()[1]->get_name(), "Utility");
}

TEST_F(PndCategoryTest, ResolvesPaths) {
  struct Case {
    const char* path;
    const char* expected;  // path of the category found; null for none
  };
  // A path has one or two levels, and both are matched with regard to case. A third level finds
  // nothing rather than falling back to "Game/RPG".
  const Case cases[] = {
      {"Game", "Game"}, {"Game/RPG", "Game/RPG"}, {"Game/rpg", nullptr},    {"Game/RPG/x", nullptr},
      {"", nullptr},    {"Nothing", nullptr},     {"Nothing/RPG", nullptr}, {"game", "game"}};
  for (const auto& c : cases) {
    auto category = index_->get_category_from_path(c.path);
    if (c.expected == nullptr) {
      EXPECT_EQ(category, nullptr) << c.path;
    } else {
      ASSERT_NE(category, nullptr) << c.path;
      EXPECT_EQ(category->get_path(), c.expected);
    }
  }
}

TEST_F(PndCategoryTest, FindsTheCategoryOfAnApplication) {
  struct Case {
    const char* app_id;
    const char* expected;
  };
  // "both" resolves to its first subcategory. "second" has an empty first one and resolves to the
  // main category, even though the tree lists it under Action.
  const Case cases[] = {{"plain", "Game"},  {"rpg", "Game/RPG"},  {"both", "Game/RPG"},
                        {"second", "Game"}, {"nowhere", nullptr}, {"util", "Utility"}};
  for (const auto& c : cases) {
    auto app = index_->get_app(c.app_id, std::nullopt, AppIdType::EXACT);
    ASSERT_NE(app, nullptr) << c.app_id;
    auto category = index_->get_app_category(*app);
    if (c.expected == nullptr) {
      EXPECT_EQ(category, nullptr) << c.app_id;
    } else {
      ASSERT_NE(category, nullptr) << c.app_id;
      EXPECT_EQ(category->get_path(), c.expected) << c.app_id;
    }
  }
}

TEST(PndCategoryUnknownSubcategory, FallsBackToTheSecondSubcategoryElseNothing) {
  auto index = make_index({make_pnd("p", {{"a", "A", "Game", "Puzzle"}})});
  // This application belongs to no package and is not in the index, so the lookup can depend only
  // on its category fields.
  AppItem stray;
  stray.set_main_category(std::string("Game"));
  stray.set_subcategory1(std::string("Missing"));
  stray.set_subcategory2(std::string("Puzzle"));
  auto found = index->get_app_category(stray);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->get_path(), "Game/Puzzle");
  // With one subcategory unknown and the other absent, the result is null and not the main
  // category, which does exist.
  stray.set_subcategory2(std::nullopt);
  EXPECT_EQ(index->get_app_category(stray), nullptr);
}

}  // namespace
