/*
 * Checks both steps of reading a package file: read_description takes the description text from
 * the end of the file, and parse_description turns that text into one record per application. The
 * same description serves both, first behind a payload and then parsed on its own. Input that does
 * not fit gives an unset result in either step.
 */
#include "pnd/PackageFile.h"

#include "pnd/testing/PackageBuilder.h"
#include "pnd/testing/TempDir.h"

#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

using LibPnd::PackageBuilder;
using LibPnd::PackageFile;
using LibPnd::TempDir;

namespace {

// The first application has an empty description and an escaped title, the second leaves both
// attributes out, so the two cover the difference between empty and absent.
constexpr const char* kDescription =
    "<?xml version=\"1.0\"?>\n"
    "<package id=\"pkg\" version-major=\"2\">\n"
    "  <application id=\"one\" title=\"One &amp; Only\" description=\"\" exec=\"bin/one\"/>\n"
    "  <application id=\"two\" clockspeed=\"600\" x11=\"req\" main-category=\"Game\"/>\n"
    "</package>\n";

TEST(PackageFileTest, TheDescriptionIsFoundBehindThePayload) {
  TempDir temp;
  TempDir::write_file(temp / "payload/bin/one", "#!/bin/sh\n");
  PackageBuilder::build(temp / "x.pnd", kDescription, temp / "payload");
  EXPECT_EQ(PackageFile::read_description(temp / "x.pnd"), kDescription);
}

TEST(PackageFileTest, AbsentAttributesStayUnsetAndEmptyOnesAreEmpty) {
  const auto records = PackageFile::parse_description(kDescription);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  const auto& one = (*records)[0];
  const auto& two = (*records)[1];
  EXPECT_EQ(one.package_id, "pkg");
  EXPECT_EQ(one.package_version_major, "2");
  EXPECT_EQ(one.package_version_minor, std::nullopt);
  // The parser has resolved the entity, so "&amp;" arrives as a plain ampersand.
  EXPECT_EQ(one.title, "One & Only");
  EXPECT_EQ(one.description, "");
  EXPECT_EQ(two.description, std::nullopt);
  EXPECT_EQ(two.clockspeed, "600");
  EXPECT_EQ(two.exec_option_x11, "req");
  EXPECT_EQ(one.subapp_number, 0);
  EXPECT_EQ(two.subapp_number, 1);
}

TEST(PackageFileTest, FilesWithoutATrailerCarryNoDescription) {
  TempDir temp;
  // Each content fails for a reason of its own. In the last one the number 10 does match the
  // length of "<package/>", which leaves the missing line break as the cause.
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"text", "hello\n"},
      {"length beyond the file", "<package/>\nZPND-DESCRIPTION 999\n"},
      {"no digits", "<package/>\nZPND-DESCRIPTION x\n"},
      {"no final line break", "<package/>\nZPND-DESCRIPTION 10"},
  };
  for (const auto& c : cases) {
    TempDir::write_file(temp / "f.pnd", c.content);
    EXPECT_EQ(PackageFile::read_description(temp / "f.pnd"), std::nullopt) << c.name;
  }
  // A foreign root element and text that is cut off both give an unset result, not an empty list.
  EXPECT_EQ(PackageFile::parse_description("<other/>"), std::nullopt);
  EXPECT_EQ(PackageFile::parse_description("<package"), std::nullopt);
}

}  // namespace
