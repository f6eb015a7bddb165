#include "Browser/SelectorItemSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Browser::SelectorItemSet;

class NamedItems : public SelectorItemSet::Source {
 public:
  explicit NamedItems(std::vector<std::string> names) : names_(std::move(names)) {}
  int get_item_count() override { return static_cast<int>(names_.size()); }
  std::string get_item_name(int index) override { return names_.at(index); }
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
  static SurfacePtr pixel() {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0));
  }
};

class SelectorItemSetSample : public testing::Test {
 protected:
  NamedItems items_{{"Alpha", " beta ", "Games/", "Gamma"}};
  RecordingRenderer renderer_;
  SelectorItemSet set_{items_, renderer_};
};

TEST_F(SelectorItemSetSample, SearchTextHasOneTrimmedLinePerItemAndEmptyLinesForFolders) {
  EXPECT_EQ(set_.get_search_text(), "Alpha\nbeta\n\nGamma\n");
  EXPECT_EQ(set_.get_line_starts(), (std::vector<int>{0, 6, 11, 12}));
  EXPECT_EQ(set_.get_folder_indexes(), (std::vector<int>{2}));
}

TEST_F(SelectorItemSetSample, SearchListsEachMatchingItemOnceInOrder) {
  struct Case {
    const char* pattern;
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
  EXPECT_EQ(renderer_.rendered, (std::vector<std::string>{" beta "}));
  set_.flush_renderings();
  set_.get_item_rendering(1);
  EXPECT_EQ(renderer_.rendered.size(), 2u);
}

TEST_F(SelectorItemSetSample, SelectedRenderingShowsTheFullNameFreshEachTime) {
  auto one = set_.get_item_selected_rendering(3);
  auto two = set_.get_item_selected_rendering(3);
  EXPECT_NE(one.get(), two.get());
  EXPECT_EQ(renderer_.selected, (std::vector<std::string>{"Gamma (full)", "Gamma (full)"}));
}

TEST(SelectorItemSet, MatchesBeforeTheCursorLineAreSkipped) {
  const std::vector<int> line_starts{0, 6, 11, 12};
  struct Case {
    std::vector<int> match_starts;
    std::vector<int> items;
  };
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

void prerender_all(SelectorItemSet& set) {
  for (int pass = 0; pass < 100000 && set.prerender_step(); ++pass) {
  }
}

TEST(SelectorItemSet, EmptyListSearchesNothingAndHasNothingToPrerender) {
  NamedItems items{{}};
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer);
  EXPECT_EQ(set.search("a"), std::nullopt);
  EXPECT_FALSE(set.prerender_step());
  EXPECT_TRUE(set.get_all_items_rendered());
}

TEST(SelectorItemSet, PrerenderingWorksOutwardsFromTheMiddle) {
  NamedItems items{{"a", "b", "c", "d", "e"}};
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer);
  int passes = 0;
  while (set.prerender_step()) ++passes;
  EXPECT_EQ(passes, 2);
  // The middle item is made on demand, like any other still missing.
  EXPECT_EQ(renderer.rendered, (std::vector<std::string>{"b", "d", "a", "e"}));
  EXPECT_FALSE(set.get_all_items_rendered());
  set.get_item_rendering(2);
  EXPECT_TRUE(set.get_all_items_rendered());
}

TEST(SelectorItemSet, NameInAnotherEncodingIsStillSearched) {
  NamedItems items{{"Caf\xe9 Racer", "Cafe"}};
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer);
  EXPECT_EQ(set.search("racer"), (std::optional<std::vector<int>>{{0}}));
  EXPECT_EQ(set.search("^caf"), (std::optional<std::vector<int>>{{0, 1}}));
  EXPECT_EQ(set.get_line_starts()[1], static_cast<int>(set.get_search_text().find("Cafe")));
}

// Counts the names read: the list behind a view of many games reads each name for a reason.
class CountedItems : public NamedItems {
 public:
  using NamedItems::NamedItems;
  std::string get_item_name(int index) override {
    ++names_read;
    return NamedItems::get_item_name(index);
  }
  int names_read = 0;
};

TEST(SelectorItemSet, TheSearchTextIsMadeAtTheFirstSearchAndOnlyOnce) {
  CountedItems items{{"Alpha", "Beta", "Games/", "Gamma", "Delta"}};
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer);
  prerender_all(set);
  set.get_item_rendering(2);
  // Rendering reads the names it renders and nothing more.
  EXPECT_EQ(items.names_read, 5);
  EXPECT_EQ(set.search("^g"), (std::optional<std::vector<int>>{{3}}));
  EXPECT_EQ(items.names_read, 10);
  EXPECT_EQ(set.get_folder_indexes(), (std::vector<int>{2}));
  EXPECT_EQ(set.search("ta$"), (std::optional<std::vector<int>>{{1, 4}}));
  EXPECT_EQ(items.names_read, 10);
}

// Items "0", "1", ... of which a filter may show some only.
class ShownItems : public SelectorItemSet::Source {
 public:
  explicit ShownItems(int count) : count_(count) {}
  void show(std::vector<int> shown) {
    shown_ = std::move(shown);
    positions_.clear();
    for (int d = 0; d < static_cast<int>(shown_->size()); ++d) positions_[(*shown_)[d]] = d;
  }
  int get_item_count() override { return count_; }
  std::string get_item_name(int index) override { return std::to_string(index); }
  std::string get_item_full_name(int index) override { return get_item_name(index); }
  int get_display_item_count() override {
    return shown_ ? static_cast<int>(shown_->size()) : count_;
  }
  int get_index_from_display_index(int d) override {
    if (d < 0 || d >= get_display_item_count()) return -1;
    return shown_ ? (*shown_)[d] : d;
  }
  int get_display_index_from_index(int i) override {
    if (!shown_) return i;
    const auto found = positions_.find(i);
    return found == positions_.end() ? -1 : found->second;
  }

 private:
  int count_;
  std::optional<std::vector<int>> shown_;
  std::unordered_map<int, int> positions_;
};

// Every rendering of RecordingRenderer costs the same; budgets are counted in renderings.
std::size_t one_rendering() {
  SurfacePtr pixel(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0));
  return SelectorItemSet::rendering_size(pixel.get());
}

std::vector<int> held_items(const SelectorItemSet& set, int count) {
  std::vector<int> held;
  for (int i = 0; i < count; ++i) {
    if (set.is_rendering_held(i)) held.push_back(i);
  }
  return held;
}

std::vector<int> span(int first, int last, int except = -1) {
  std::vector<int> items;
  for (int i = first; i <= last; ++i) {
    if (i != except) items.push_back(i);
  }
  return items;
}

TEST(SelectorItemSetBudget, PrerenderingFillsTheRowsNearestTheFocusAndStopsAtTheBudget) {
  struct Case {
    int items;
    int focus;
    std::size_t budget;  // in renderings
    std::vector<int> held;
  };
  const int radius = SelectorItemSet::PRERENDER_RADIUS;
  const Case cases[] = {
      // The budget stops it: the nearest on both sides, the focus itself made on demand.
      {1000, 500, 6, span(497, 503, 500)},
      {1000, 500, 7, span(496, 503, 500)},
      // Near the start of the list the rows below take what the rows above cannot.
      {1000, 1, 6, span(0, 6, 1)},
      // A budget with room: the radius stops it.
      {1000, 500, 1000, span(500 - radius, 500 + radius, 500)},
      {1000, 999, 1000, span(999 - radius, 998)},
      {10, 5, 1000, span(0, 9, 5)},
  };
  for (const auto& c : cases) {
    ShownItems items(c.items);
    RecordingRenderer renderer;
    SelectorItemSet set(items, renderer, c.budget * one_rendering());
    set.set_focus(c.focus);
    prerender_all(set);
    EXPECT_EQ(held_items(set, c.items), c.held) << c.items << " items, focus " << c.focus;
    EXPECT_LE(set.get_held_rendering_bytes(), set.get_rendering_budget());
    // Each once: a rendering dropped for room is not made again for the same focus.
    EXPECT_LE(renderer.rendered.size(), c.held.size() + 1);
  }
}

TEST(SelectorItemSetBudget, MovingTheFocusDropsTheFarthestRenderingsAndRendersNearTheNewOne) {
  ShownItems items(100000);
  RecordingRenderer renderer;
  const std::size_t budget = 40 * one_rendering();
  SelectorItemSet set(items, renderer, budget);
  for (int focus = 0; focus < 100000; focus += 997) {
    set.set_focus(focus);
    prerender_all(set);
    set.get_item_rendering(focus);
    ASSERT_LE(set.get_held_rendering_bytes(), budget) << "focus " << focus;
    for (int near : {focus - 10, focus - 1, focus, focus + 1, focus + 10}) {
      if (near >= 0) {
        EXPECT_TRUE(set.is_rendering_held(near)) << near;
      }
    }
    EXPECT_FALSE(set.is_rendering_held(focus - 997)) << focus;
  }
  EXPECT_LE(set.get_held_rendering_count(), 40);
}

TEST(SelectorItemSetBudget, ARenderingAskedForIsMadeAgainAndKeptWhileTheFarthestGo) {
  ShownItems items(1000);
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer, 10 * one_rendering());
  set.set_focus(100);
  prerender_all(set);
  ASSERT_TRUE(set.is_rendering_held(105));
  // Far from the focus, yet asked for now: it stays, and the farthest of the others make room.
  ASSERT_NE(set.get_item_rendering(900), nullptr);
  EXPECT_TRUE(set.is_rendering_held(900));
  EXPECT_FALSE(set.is_rendering_held(105));
  EXPECT_TRUE(set.is_rendering_held(101));
  EXPECT_LE(set.get_held_rendering_bytes(), set.get_rendering_budget());
  // A dropped one is made again from its name.
  renderer.rendered.clear();
  set.get_item_rendering(105);
  EXPECT_EQ(renderer.rendered, (std::vector<std::string>{"105"}));
  // Selected renderings are the caller's and never count.
  const std::size_t held = set.get_held_rendering_bytes();
  auto selected = set.get_item_selected_rendering(100);
  EXPECT_EQ(set.get_held_rendering_bytes(), held);
}

TEST(SelectorItemSetBudget, UnderAFilterPrerenderingFollowsTheShownOrderAndHiddenItemsGoFirst) {
  ShownItems items(1000);
  RecordingRenderer renderer;
  SelectorItemSet set(items, renderer, 8 * one_rendering());
  set.get_item_rendering(1);
  set.get_item_rendering(3);
  // Every tenth item shown; display index 50 is item 500.
  std::vector<int> shown;
  for (int i = 0; i < 1000; i += 10) shown.push_back(i);
  items.show(shown);
  set.set_focus(50);
  prerender_all(set);
  // The hidden 1 and 3 made room before any shown one.
  EXPECT_EQ(held_items(set, 1000), (std::vector<int>{460, 470, 480, 490, 510, 520, 530, 540}));
  set.set_rendering_budget(4 * one_rendering());
  EXPECT_LE(set.get_held_rendering_bytes(), set.get_rendering_budget());
  EXPECT_TRUE(set.is_rendering_held(490));
  EXPECT_TRUE(set.is_rendering_held(510));
  for (int item : held_items(set, 1000)) {
    EXPECT_TRUE(item >= 480 && item <= 520) << item;
  }
}

}  // namespace
