/*
 * Checks what DefaultLibrary::disco_search finds on a small tree of cards built afresh for each
 * test. The fixture writes package files and application folders, the tests search them and
 * compare the application ids in box order, then look at single fields of the records. Further
 * tests cover override files, a search without results and the size cap on a folder's description.
 */
#include "pnd/DefaultLibrary.h"

#include "pnd/PackageFile.h"
#include "pnd/testing/LogCapture.h"
#include "pnd/testing/PackageBuilder.h"
#include "pnd/testing/TempDir.h"

#include <gmock/gmock.h>

using LibPnd::DiscoRecord;
using LibPnd::PackageBuilder;
using LibPnd::TempDir;
using ::testing::ElementsAre;

namespace {

std::string package(const std::string& attributes, const std::string& apps) {
  return "<package " + attributes + ">" + apps + "</package>";
}

// Two cards: card1 with two package files, an application folder, a folder without description
// and a file that is no package; card2 with a package file without package id.
class DiscoveryTest : public ::testing::Test {
 protected:
  // b.pnd is built before a.pnd, so a box that starts with a1 cannot owe its order to the order of
  // creation.
  void SetUp() override {
    const std::string card1 = temp_ / "card1/pandora/apps";
    PackageBuilder::build(card1 + "/b.pnd",
                          package("id=\"beta\"",
                                  "<application id=\"b1\"/><application id=\"b2\" "
                                  "title=\"Two\"/>"));
    PackageBuilder::build(card1 + "/a.pnd", package("id=\"alpha\"", "<application id=\"a1\"/>"));
    TempDir::write_file(card1 + "/zeta/package.xml",
                        package("id=\"zeta\"", "<application id=\"z1\"/>"));
    TempDir::make_folder(card1 + "/empty");
    TempDir::write_file(card1 + "/notes.txt", "not a package");
    TempDir::write_file(card1 + "/broken.pnd", "no description");
    PackageBuilder::build(temp_ / "card2/pandora/apps/c.pnd",
                          package("", "<application id=\"c1\"/>"));
  }

  static std::vector<std::string> ids(const std::vector<DiscoRecord>& box) {
    std::vector<std::string> result;
    // A record without an id still takes a place in the list, so the comparison would show it
    // instead of hiding it.
    for (const auto& record : box) result.push_back(record.id.value_or("(null)"));
    return result;
  }

  // Declared before library_, whose settings are made from this folder's path.
  TempDir temp_;
  LibPnd::DefaultLibrary library_{{temp_.path(), temp_ / "mnt", "df"}};
};

TEST_F(DiscoveryTest, TheBoxFollowsSearchPathThenEntryThenApplicationOrder) {
  // The pattern card* stands for card1 and card2, and the missing element adds nothing. The empty
  // folder, notes.txt and broken.pnd leave no record either, which makes five.
  const auto box =
      library_.disco_search(temp_ / "card*/pandora/apps:" + temp_ / "missing", temp_ / "none");
  ASSERT_TRUE(box);
  ASSERT_THAT(ids(*box), ElementsAre("a1", "b1", "b2", "z1", "c1"));

  const auto& b2 = (*box)[2];
  // The path ends in a slash and the filename is bare, so joining the two gives the full path of
  // the package.
  EXPECT_EQ(b2.path, temp_ / "card1/pandora/apps/");
  EXPECT_EQ(b2.filename, "b.pnd");
  EXPECT_EQ(b2.package_id, "beta");
  // Applications are numbered from 0 within their package; b2 is the second one in beta, hence 1.
  EXPECT_EQ(b2.subapp_number, 1);
  EXPECT_EQ(b2.object_type, LibPnd::kObjectTypePackageFile);
  const auto& z1 = (*box)[3];
  EXPECT_EQ(z1.filename, "zeta");
  EXPECT_EQ(z1.object_type, LibPnd::kObjectTypeFolder);
  EXPECT_EQ((*box)[4].package_id, std::nullopt);
}

TEST_F(DiscoveryTest, SearchPathElementsKeepTheirOrder) {
  const auto box = library_.disco_search(
      temp_ / "card2/pandora/apps:" + temp_ / "card1/pandora/apps", temp_ / "none");
  // Sorting by name works within one element only: card2 was named first, so c1 leads.
  EXPECT_THAT(ids(*box), ElementsAre("c1", "a1", "b1", "b2", "z1"));
}

TEST_F(DiscoveryTest, OverridesReplaceFieldsAndFlagTheRecord) {
  // The override file carries the application's id as its name, so b2.ovr changes b2 and leaves b1
  // of the same package with no flag.
  TempDir::write_file(temp_ / "ovr/b2.ovr", "title = Better\nmain-category = Emulator\n");
  const auto box = library_.disco_search(temp_ / "card1/pandora/apps", temp_ / "ovr");
  ASSERT_TRUE(box);
  ASSERT_EQ(box->size(), 4u);
  const auto& b1 = (*box)[1];
  const auto& b2 = (*box)[2];
  EXPECT_EQ(b2.title, "Better");
  EXPECT_EQ(b2.main_category, "Emulator");
  EXPECT_EQ(b2.object_flags, LibPnd::kFlagOverride);
  EXPECT_EQ(b1.object_flags, 0u);
}

TEST_F(DiscoveryTest, NothingFoundIsAnEmptyBox) {
  // A search that finds nothing must still return a box, which is different from an unset result.
  const auto box = library_.disco_search(temp_ / "missing:" + temp_ / "x*", "");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->empty());
}

// An application folder's description is capped as a package file's is, so that one huge file
// cannot take the handheld's memory.
TEST_F(DiscoveryTest, AnApplicationFolderWithAnOversizedDescriptionIsSkippedWithAWarning) {
  const std::string card = temp_ / "card3/pandora/apps";
  // A description of exactly size bytes: the package, padded with a comment.
  const auto padded = [](const std::string& id, size_t size) {
    const std::string head = "<package id=\"" + id + "\"><application id=\"" + id + "1\"/><!--";
    const std::string tail = "--></package>";
    // The filler makes up the difference: for "fits" the markup takes 48 bytes in front and 13
    // behind, so size - 61 letters go between them.
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  };
  // The pair sits on either side of the limit: a description of just the cap is accepted, one byte
  // more is skipped.
  const std::string at_cap = padded("fits", LibPnd::PackageFile::kMaxDescriptionSize);
  const std::string over_cap = padded("huge", LibPnd::PackageFile::kMaxDescriptionSize + 1);
  ASSERT_EQ(at_cap.size(), LibPnd::PackageFile::kMaxDescriptionSize);
  ASSERT_EQ(over_cap.size(), LibPnd::PackageFile::kMaxDescriptionSize + 1);
  TempDir::write_file(card + "/fits/package.xml", at_cap);
  TempDir::write_file(card + "/huge/package.xml", over_cap);

  // Capturing starts before the search so that its warning is caught.
  LibPnd::LogCapture log;
  const auto box = library_.disco_search(card, temp_ / "none");
  ASSERT_TRUE(box);
  EXPECT_THAT(ids(*box), ElementsAre("fits1"));
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(card + "/huge/package.xml"), std::string::npos) << warnings[0];
}

}  // namespace
