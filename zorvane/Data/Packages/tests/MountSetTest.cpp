/*
 * Runs the mount set against a fake package library and checks which packages stay mounted, which
 * signals go out and which calls reach the library. Each test starts with five packages, an index
 * rescanned into a fresh temporary folder and three signal handlers that append to one shared
 * event list. Tests clear that list, or the library's recorded calls, to look at a single step.
 * Failures are played by queueing results in the library before the call that is to fail.
 */
#include "Data/Packages/MountSet.h"

#include "DevicePaths.h"
#include "testsupport/PndLibraryFixture.h"

#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Data::Packages;
using TestSupport::FakePnd;

namespace {

class MountSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_mkdtemp writes the final name over the X characters, so the template has to be a writable
    // array.
    char templ[] = "/tmp/mount-set-test-XXXXXX";
    root_ = g_mkdtemp(templ);
    // The library has to stand before the rescan below, which fills the index from it.
    library_ = std::make_unique<TestSupport::PndLibraryFixture>(std::vector<FakePnd>{
        {"p1", "p1.pnd", {{"app1"}}},
        {"p2", "p2.pnd", {{"app2", "Two", std::string("two-data")}}},
        {"p3", "p3.pnd", {{"app3"}}},
        {"p4", "p4.pnd", {{"app4"}, {"app4b", "Unsafe", std::string("../../etc")}}},
        {"p5", "p5.pnd", {{"app5", "Empty", std::string("")}}},
    });
    index_ = std::make_shared<PndData>(std::make_shared<Quillory::DataInterface>(root_));
    index_->rescan();
    set_ = std::make_shared<MountSet>([this] { return index_; });
    set_->signal_pnd_mounting().connect(
        [this](const std::string& id) { events_.push_back("mounting " + id); });
    set_->signal_pnd_mounted().connect(
        [this](const std::string& id) { events_.push_back("mounted " + id); });
    set_->signal_pnd_unmounting().connect(
        [this](const std::string& id) { events_.push_back("unmounting " + id); });
    // Setup may have recorded calls of its own; dropping them lets a test count from zero.
    library_->clear_calls();
  }
  void TearDown() override {
    // Releasing the set unmounts whatever a test left mounted, so it goes while the library and
    // the folder still exist.
    set_.reset();
    std::filesystem::remove_all(root_);
  }
  std::string path(const std::string& file) { return library_->folder() + file; }

  std::string root_;
  std::unique_ptr<TestSupport::PndLibraryFixture> library_;
  std::shared_ptr<PndData> index_;
  std::shared_ptr<MountSet> set_;
  std::vector<std::string> events_;
};

TEST_F(MountSetTest, KeepsAtMostThreeUnmountingTheOldestFirst) {
  EXPECT_TRUE(set_->mount("app1", "p1"));
  EXPECT_TRUE(set_->mount("app2", "p2"));
  EXPECT_TRUE(set_->mount("app3", "p3"));
  events_.clear();
  // With p1, p2 and p3 held, the fourth mount pushes out p1, and that happens before p4 is
  // announced.
  EXPECT_TRUE(set_->mount("app4", "p4"));
  EXPECT_EQ(events_,
            (std::vector<std::string>{"unmounting app1", "mounting app4", "mounted app4"}));
  EXPECT_FALSE(set_->is_mounted("p1"));
  EXPECT_TRUE(set_->is_mounted("p2"));
  EXPECT_TRUE(set_->is_mounted("p4"));
  EXPECT_EQ(library_->mount_calls().back(), "mount " + path("p4.pnd") + " app4");
}

TEST_F(MountSetTest, MountingAMountedPackageEmitsNothing) {
  EXPECT_TRUE(set_->mount("app1", "p1"));
  events_.clear();
  // Mounting again reports success, yet the library still has one call and no signal is sent.
  EXPECT_TRUE(set_->mount("app1", "p1"));
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(library_->mount_calls().size(), 1u);
}

TEST_F(MountSetTest, MountsUnderTheAppdataNameElseTheApplicationId) {
  struct Case {
    const char* app;
    const char* pnd;
    const char* mount_id;
  };
  // An empty appdata name counts as none, so app5 falls back to its own id just as app1 does.
  // Three mounts fit the limit, so none of them displaces another.
  for (auto c :
       {Case{"app2", "p2", "two-data"}, Case{"app1", "p1", "app1"}, Case{"app5", "p5", "app5"}}) {
    ASSERT_TRUE(set_->mount(c.app, c.pnd)) << c.app;
    EXPECT_EQ(set_->get_mount_id(c.pnd), c.mount_id);
    EXPECT_EQ(set_->get_mounted_path(c.pnd), std::string(ZORVANE_MOUNT_ROOT) + "/" + c.mount_id);
  }
}

TEST_F(MountSetTest, RefusesMountIdsThatAreNoSingleFolderName) {
  const char* bad[] = {"", ".", "..", "a/b", "../x", "tab\tid", "new\nline"};
  for (const char* id : bad) EXPECT_FALSE(MountSet::is_valid_mount_id(id)) << id;
  EXPECT_TRUE(MountSet::is_valid_mount_id("snes9x.data-1"));
  // The application's appdata name is "../../etc", and it is refused before the mounting signal
  // and before the library is asked.
  EXPECT_FALSE(set_->mount("app4b", "p4"));
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(library_->mount_calls().empty());
  EXPECT_FALSE(set_->mount("../p4", "p4"));
  EXPECT_FALSE(set_->mount("", "p4"));
}

TEST_F(MountSetTest, UnknownPackagesAndUnmountedOnes) {
  EXPECT_FALSE(set_->mount("x", "nope"));
  EXPECT_FALSE(set_->unmount("nope"));
  // A known package that is not mounted counts as unmounted already and succeeds, while an unknown
  // one fails.
  EXPECT_TRUE(set_->unmount("p1"));
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(set_->get_mount_id("p1"), std::nullopt);
  EXPECT_EQ(set_->get_mounted_path("p1"), std::nullopt);
  EXPECT_EQ(set_->get_appdata_path("p1"), std::nullopt);
  EXPECT_FALSE(set_->get_has_mounted());
}

TEST_F(MountSetTest, AFailedMountRecordsNothing) {
  library_->queue_mount_results({false});
  EXPECT_FALSE(set_->mount("app1", "p1"));
  // The mounting signal precedes the attempt, so a listener may see it with no mounted signal
  // after it.
  EXPECT_EQ(events_, std::vector<std::string>{"mounting app1"});
  EXPECT_FALSE(set_->is_mounted("p1"));
}

TEST_F(MountSetTest, UnmountAllGoesOnAfterAFailure) {
  set_->mount("app1", "p1");
  set_->mount("app2", "p2");
  // Results are used in call order: p1 fails and stays mounted, p2 succeeds. The callback gets the
  // mount id of both, and one failure is enough for a false result.
  library_->queue_unmount_results({false, true});
  std::vector<std::string> seen;
  EXPECT_FALSE(set_->unmount_all([&](const std::string& id) { seen.push_back(id); }));
  EXPECT_EQ(seen, (std::vector<std::string>{"app1", "two-data"}));
  EXPECT_TRUE(set_->is_mounted("p1"));
  EXPECT_FALSE(set_->is_mounted("p2"));
}

TEST_F(MountSetTest, AFullSetWhoseOldestCannotBeUnmountedMountsBeyondThree) {
  set_->mount("app1", "p1");
  set_->mount("app2", "p2");
  set_->mount("app3", "p3");
  library_->queue_unmount_results({false});
  // A failed unmount of p1 does not block the new mount, so the limit of three can be exceeded:
  // four are mounted here.
  EXPECT_TRUE(set_->mount("app4", "p4"));
  EXPECT_TRUE(set_->is_mounted("p1"));
  EXPECT_TRUE(set_->is_mounted("p4"));
}

TEST_F(MountSetTest, TheAppdataFolderIsLookedUpOncePerMount) {
  set_->mount("app2", "p2");
  EXPECT_EQ(set_->get_appdata_path("p2"), "/media/card/pandora/appdata/two-data/");
  EXPECT_EQ(set_->get_appdata_path("p2"), "/media/card/pandora/appdata/two-data/");
  // The second query is answered without another lookup. Unmounting forgets the folder, so the
  // next mount brings the count to 2.
  EXPECT_EQ(library_->df_calls(), 1);
  set_->unmount("p2");
  set_->mount("app2", "p2");
  set_->get_appdata_path("p2");
  EXPECT_EQ(library_->df_calls(), 2);
}

TEST_F(MountSetTest, ReleasingTheSetUnmountsEverything) {
  set_->mount("app1", "p1");
  set_->mount("app3", "p3");
  library_->clear_calls();
  set_.reset();
  EXPECT_EQ(library_->mount_calls(),
            (std::vector<std::string>{"unmount " + path("p1.pnd") + " app1",
                                      "unmount " + path("p3.pnd") + " app3"}));
}

}  // namespace
