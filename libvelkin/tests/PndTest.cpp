/*
 * Checks that a package is a live view of the application list it was built on, and that an empty
 * list is reported once and then answered with neutral values.
 */
#include "libvelkin/Apps/Pnd.h"

#include "VelkinFixture.h"

using Pandora::Apps::App;
using Pandora::Apps::Pnd;

namespace {

class PndTest : public VelkinFixture {};

TEST_F(PndTest, ThePackageShowsLaterChangesToItsList) {
  auto apps = std::make_shared<Pnd::AppList>();
  apps->push_back(std::make_shared<App>(record("/c/", "x.pnd", std::nullopt, "first")));
  Pnd pnd(apps);
  apps->push_back(std::make_shared<App>(record("/c/", "x.pnd", std::nullopt, "second")));
  EXPECT_EQ(pnd.get_apps().size(), 2u);
  // Without a package id, the first application's id stands in.
  EXPECT_EQ(pnd.get_id(), "first");
}

TEST_F(PndTest, AnEmptyListIsAPreconditionFailureWithNeutralGetters) {
  Pnd pnd(std::make_shared<const Pnd::AppList>());
  EXPECT_EQ(log_.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
  EXPECT_EQ(pnd.get_id(), std::nullopt);
  EXPECT_EQ(pnd.get_fullpath(), "");
  EXPECT_FALSE(pnd.mount());
  // mount() gives up before it reaches the library.
  EXPECT_TRUE(library_->calls.empty());
}

}  // namespace
