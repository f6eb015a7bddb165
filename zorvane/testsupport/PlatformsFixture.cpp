/*
 * Gives each test a provider over its own configuration folder. SetUp creates the folder before
 * restart, which needs its path; TearDown releases provider, store and folder in that order.
 */
#include "testsupport/PlatformsFixture.h"

#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"

namespace TestSupport {

void PlatformsFixture::SetUp() {
  config_ = std::make_unique<ConfigFolder>();
  restart();
}

void PlatformsFixture::TearDown() {
  provider_.reset();
  store_.reset();
  config_.reset();
}

void PlatformsFixture::restart() {
  // The fixture's own references go before the shutdown, so they don't keep the old objects alive.
  provider_.reset();
  store_.reset();
  Data::Provider::shutdown(config_->path());
  store_ = Data::data_interface();
  provider_ = Data::platforms();
}

std::shared_ptr<Platform> PlatformsFixture::new_platform(const std::string& name) {
  auto platform = std::make_shared<Platform>();
  platform->set_name(name);
  return platform;
}

std::shared_ptr<Platform> PlatformsFixture::saved_platform(const std::string& name) {
  auto platform = new_platform(name);
  std::string error;
  // A failed save is reported, yet the platform is still returned.
  EXPECT_TRUE(provider_->save_platform(platform, *platform->generate_id(), &error)) << error;
  return platform;
}

}  // namespace TestSupport
