/*
 * Tests the item set against a fixed list of names and a renderer that records its calls, so no
 * browser look or font is needed. The fixture's four names cover a plain name, one with blanks
 * around it, a folder and a second plain name; the later tests build lists of their own for the
 * empty list, the idle order and a broken encoding.
 */
#include "Selectors/SelectorItemSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Selectors::SelectorItemSet;

class NamedItems : public SelectorItemSet::Source {
 public:
  explicit NamedItems(std::vector<std::string> names) : names_(std::move(names)) {}
  int get_item_count() override { return static_cast<int>(names_.size()); }
  std::string get_item_name(int index) override { return names_.at(index); }
  // The suffix makes it visible which of the two names a rendering was made from.
  std::string get_item_full_name(int index) override { return names_.at(index) + " (full)"; }

 private:
  std::vector<std::string> names_;
};

// Records what it was asked to render; a one-pixel surface stands for each rendering.
class RecordingRenderer : public SelectorItemSet::Renderer {
 public:
  SurfacePtr render_item(const std::string& name) override {
    rendered.push_back(name);
    return pixel();
  }
  SurfacePtr render_selected_item(const std::string& full_name) override {
    selected.push_back(full_name);
    return pixel();
  }
  std::vector<std::string> rendered;
  std::vector<std::string> selected;

 private:
  // Each call makes a new surface, so comparing pointers tells a cached rendering from a fresh
  // one.
  static SurfacePtr pixel() {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0));
  }
};

class SelectorItemSetSample : public testing::Test {
 protected:
  NamedItems items_{{"Alpha", " beta ", "Games/", "Gamma"}};
  RecordingRenderer renderer_;
  // Declared last: the item set keeps references to the two members above and reads the names
  // while it is constructed.
  SelectorItemSet set_{items_, renderer_};
};

TEST_F(SelectorItemSetSample, SearchTextHasOneTrimmedLinePerItemAndEmptyLinesForFolders) {
  EXPECT_EQ(set_.get_search_text(), "Alpha\nbeta\n\nGamma\n");
  // "Alpha" and its line break take bytes 0 to 5, "beta" 6 to 10, and the folder only the break at
  // 11, so "Gamma" starts at 12.
  EXPECT_EQ(set_.get_line_starts(), (std::vector<int>{0, 6, 11, 12}));
  EXPECT_EQ(set_.get_folder_indexes(), (std::vector<int>{2}));
}

TEST_F(SelectorItemSetSample, SearchListsEachMatchingItemOnceInOrder) {
  struct Case {
    const char* pattern;
    // An empty list means that nothing matched, nullopt that the search could not be made.
    std::optional<std::vector<int>> matches;
  };
  const Case cases[] = {
      {"^g", std::vector<int>{3}},         // caseless; the folder's line is empty
      {"a", std::vector<int>{0, 1, 3}},    // Alpha matches twice, listed once
      {"^B", std::vector<int>{1}},         // the blank before beta is trimmed
      {"a$", std::vector<int>{0, 1, 3}},   // dollar ends every line
      {"^$", std::vector<int>{2}},         // only an empty line lists a folder
      {"", std::vector<int>{0, 1, 2, 3}},  //
      {"zz", std::vector<int>{}},          // a search that matched nothing
      {"(", std::nullopt},                 // does not compile
  };
  for (const auto& c : cases) {
    EXPECT_EQ(set_.search(c.pattern), c.matches) << "pattern " << c.pattern;
  }
}

TEST_F(SelectorItemSetSample, RenderingsAreCachedUntilFlushed) {
  SDL_Surface* first = set_.get_item_rendering(1);
  EXPECT_EQ(set_.get_item_rendering(1), first);
  // The renderer gets the name untrimmed; only the search text is stripped.
  EXPECT_EQ(renderer_.rendered, (std::vector<std::string>{" beta "}));
  set_.flush_renderings();
  set_.get_item_rendering(1);
  // Counts calls instead of comparing pointers, since a new surface may get the address of the
  // freed one.
  EXPECT_EQ(renderer_.rendered.size(), 2u);
}

TEST_F(SelectorItemSetSample, SelectedRenderingShowsTheFullNameFreshEachTime) {
  auto one = set_.get_item_selected_rendering(3);
  auto two = set_.get_item_selected_rendering(3);
  // Both surfaces are still held here, so their addresses can differ only if two were made.
  EXPECT_NE(one.get(), two.get());
  EXPECT_EQ(renderer_.selected, (std::vector<std::string>{"Gamma (full)", "Gamma (full)"}));
}

TEST(SelectorItemSet, MatchesBeforeTheCursorLineAreSkipped) {
  const std::vector<int> line_starts{0, 6, 11, 12};
  struct Case {
    std::vector<int> match_starts;
    std::vector<int> items;
  };
  // In the first case 0 selects item 0 and moves the cursor to 1; 4 lies before that line's start
  // at 6 and is skipped; 6 and 12 give items 1 and 3. In the third, 13 already gives the last item
  // and the walk ends.
  const Case cases[] = {
      {{0, 4, 6, 12}, {0, 1, 3}},  // a second match in Alpha's line is skipped
      {{11}, {2}},
      {{13, 14, 15}, {3}},  // past the last line start: the last item
      {{}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectorItemSet::items_of_matches(line_starts, c.match_starts), c.items);
  }
}

TEST(SelectorItemSet, EmptyListSearchesNothingAndHasNothingToPrerender) {
  NamedItems items{{}};
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer);
  EXPECT_EQ(set.search("a"), std::nullopt);
  EXPECT_FALSE(set.prerender_step());
  // Zero rendered of zero items counts as complete.
  EXPECT_TRUE(set.get_all_items_rendered());
}

TEST(SelectorItemSet, PrerenderingWorksOutwardsFromTheMiddle) {
  NamedItems items{{"a", "b", "c", "d", "e"}};
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer);
  int passes = 0;
  while (set.prerender_step()) ++passes;
  // Five items start both cursors at 2. The first pass renders 1 and 3, the second 0 and 4, and
  // the third finds nothing and returns false.
  EXPECT_EQ(passes, 2);
  // The middle item is made on demand, like any other still missing.
  EXPECT_EQ(renderer.rendered, (std::vector<std::string>{"b", "d", "a", "e"}));
  EXPECT_FALSE(set.get_all_items_rendered());
  set.get_item_rendering(2);
  EXPECT_TRUE(set.get_all_items_rendered());
}

TEST(SelectorItemSet, NameInAnotherEncodingIsStillSearched) {
  // The byte e9 followed by a space is not valid UTF-8, so this name takes the make_valid path.
  NamedItems items{{"Caf\xe9 Racer", "Cafe"}};
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer);
  EXPECT_EQ(set.search("racer"), (std::optional<std::vector<int>>{{0}}));
  EXPECT_EQ(set.search("^caf"), (std::optional<std::vector<int>>{{0, 1}}));
  // The replacement character is longer than the byte it replaces, so line starts must be measured
  // on the repaired text; otherwise matches in later lines would go to the wrong item.
  EXPECT_EQ(set.get_line_starts()[1], static_cast<int>(set.get_search_text().find("Cafe")));
}

}  // namespace
