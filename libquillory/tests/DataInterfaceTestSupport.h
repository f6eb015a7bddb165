#pragma once

// A store over a temporary folder and the checks its tests share.

#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DemoEntities.h"
#include "libquillory/DataInterface.h"
#include "libquillory/RuntimeError.h"

namespace DataInterfaceTesting {

class StoreFixture : public ::testing::Test {
 protected:
  DemoTypes::TempDir root_;
  std::shared_ptr<Quillory::DataInterface> store_ =
      std::make_shared<Quillory::DataInterface>(root_.path());
};

// Expects a RuntimeError of that code and message from call.
template <class F>
void expect_runtime_error(F&& call, Quillory::RuntimeError::Code code, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const Quillory::RuntimeError& error) {
    EXPECT_EQ(error.code(), code);
    EXPECT_EQ(error.what(), message);
  }
}

// The names of a folder in the order the file system lists them.
inline std::vector<std::string> listing(const std::string& path) {
  std::vector<std::string> names;
  Glib::Dir dir(path);
  for (std::string name : dir) names.push_back(std::move(name));
  return names;
}

}  // namespace DataInterfaceTesting
