#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libquillory/DataInterface.h"
#include "testsupport/ConfigFolder.h"

class Platform;

namespace Data::Platforms {
class PlatformProvider;
}

namespace TestSupport {

// A fresh configuration folder with the data provider, its store and its platform provider over
// it.
class PlatformsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new provider over the same folder, as the next start makes one.
  void restart();
  // A ROM platform with that name, never saved.
  static std::shared_ptr<Platform> new_platform(const std::string& name);
  // A new platform saved through the provider under its generated id.
  std::shared_ptr<Platform> saved_platform(const std::string& name);

  std::unique_ptr<ConfigFolder> config_;
  std::shared_ptr<Quillory::DataInterface> store_;
  std::shared_ptr<Data::Platforms::PlatformProvider> provider_;
};

}  // namespace TestSupport
