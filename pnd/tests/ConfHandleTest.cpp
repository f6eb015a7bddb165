#include "pnd/ConfHandle.h"

#include "pnd/testing/TempDir.h"

#include <glibmm/fileutils.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

using LibPnd::ConfHandle;
using ::testing::ElementsAre;

namespace {

TEST(ConfHandleTest, SettingsCommentsAndBlankLinesParse) {
  const auto handle = ConfHandle::parse(
      "# comment\n\n  autodiscovery.searchpath = /media/*/apps:~/x  \n"
      "\tpnd.runscript=run.sh\nempty.value =\nhash.inside = a#b = c\nautodiscovery.searchpath = "
      "/y");
  ASSERT_TRUE(handle);
  EXPECT_THAT(handle->entries(), ElementsAre(ConfHandle::Entry{"autodiscovery.searchpath", "/y"},
                                             ConfHandle::Entry{"pnd.runscript", "run.sh"},
                                             ConfHandle::Entry{"empty.value", ""},
                                             ConfHandle::Entry{"hash.inside", "a#b = c"}));
}

TEST(ConfHandleTest, AMalformedLineGivesNoHandle) {
  for (const char* text : {"just words\n", "= value\n", "bad key = value\n", "k[1] = v\n"}) {
    EXPECT_EQ(ConfHandle::parse(text), nullptr) << text;
  }
}

TEST(ConfHandleTest, AMissingFileGivesNoHandle) {
  EXPECT_EQ(ConfHandle::read("/nonexistent/apps.conf"), nullptr);
}

TEST(ConfHandleTest, WrittenFilesReadBackTheSame) {
  LibPnd::TempDir temp;
  ConfHandle handle;
  handle.set("a.b", "/x:/y/*");
  handle.set("c", "");
  handle.set("a.b", "/z");
  ASSERT_TRUE(handle.write(temp / "out.conf"));
  EXPECT_EQ(Glib::file_get_contents(temp / "out.conf"), "a.b = /z\nc = \n");
  EXPECT_EQ(ConfHandle::read(temp / "out.conf")->entries(), handle.entries());
}

TEST(ConfHandleTest, AValueWithALineBreakIsNotWritten) {
  LibPnd::TempDir temp;
  LibPnd::TempDir::write_file(temp / "out.conf", "kept = yes\n");
  ConfHandle handle;
  handle.set("pnd.runscript", "x.sh\nautodiscovery.searchpath = /evil");
  EXPECT_FALSE(handle.write(temp / "out.conf"));
  EXPECT_EQ(Glib::file_get_contents(temp / "out.conf"), "kept = yes\n");
}

TEST(ConfHandleTest, EntriesGivenAtConstructionAreFoundAndKeepTheirPlaceWhenSet) {
  ConfHandle handle({{"a", "1"}, {"b", "2"}, {"a", "shadowed"}});
  ASSERT_TRUE(handle.find("b"));
  EXPECT_EQ(*handle.find("b"), "2");
  EXPECT_EQ(*handle.find("a"), "1");
  EXPECT_EQ(handle.find("c"), nullptr);
  handle.set("a", "3");
  handle.set("c", "4");
  EXPECT_THAT(handle.entries(),
              ElementsAre(ConfHandle::Entry{"a", "3"}, ConfHandle::Entry{"b", "2"},
                          ConfHandle::Entry{"a", "shadowed"}, ConfHandle::Entry{"c", "4"}));
}

// The best of five runs, in seconds.
template <class F>
double best_seconds(const F& work) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// A key lookup that walks the entries makes a file of n distinct keys cost n^2/2 comparisons;
// compared with a file of as many lines that all set one key, which costs one entry's walk per
// line either way, that is hundreds of times slower at this size (seconds, not milliseconds).
// Hashed lookups keep both within the cost of making 40,000 entries instead of one: about 10x
// here on an idle machine, 20x when every core is busy, so the bound leaves room for a loaded one.
TEST(ConfHandleTest, AFileOfManyDistinctKeysReadsInTimeLinearInItsLines) {
  constexpr int lines = 40000;
  std::string distinct;
  std::string repeated;
  char line[64];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "apps.entry%06d = /mnt/utmp/value\n", i);
    distinct += line;
    std::snprintf(line, sizeof line, "apps.entry%06d = /mnt/utmp/value\n", 0);
    repeated += line;
  }
  ASSERT_EQ(distinct.size(), repeated.size());
  std::size_t distinct_count = 0;
  const double distinct_time =
      best_seconds([&] { distinct_count = ConfHandle::parse(distinct)->entries().size(); });
  const double repeated_time = best_seconds([&] { ConfHandle::parse(repeated); });
  EXPECT_EQ(distinct_count, static_cast<std::size_t>(lines));
  EXPECT_LT(distinct_time, 50 * repeated_time + 0.5)
      << distinct_time << " s for distinct keys, " << repeated_time << " s for one key";
}

}  // namespace
