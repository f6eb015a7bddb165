#include "pnd/ConfHandle.h"

#include "pnd/testing/TempDir.h"

#include <glibmm/fileutils.h>
#include <gmock/gmock.h>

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

}  // namespace
