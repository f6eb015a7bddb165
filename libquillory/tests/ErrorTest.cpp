/*
 * Checks that library errors carry a fixed GLib domain string, a numeric code and their message.
 */
#include <gtest/gtest.h>

#include "libquillory/RuntimeError.h"
#include "libquillory/YamlError.h"

namespace {

TEST(ErrorTest, DomainsKeepTheirQuarkStringsAndCodes) {
  Quillory::RuntimeError runtime(Quillory::RuntimeError::NOT_FOUND, "gone");
  EXPECT_STREQ(g_quark_to_string(runtime.domain()), "quillory_runtime_error-quark");
  // The numbers are part of the contract, so reordering either enum breaks these checks.
  EXPECT_EQ(runtime.code(), 1);
  EXPECT_EQ(runtime.what(), std::string("gone"));

  Quillory::YamlError yaml(Quillory::YamlError::UNEXPECTED_EVENT, "odd");
  EXPECT_STREQ(g_quark_to_string(yaml.domain()), "quillory_yaml_error-quark");
  EXPECT_EQ(yaml.code(), 2);
  // A match needs both domain and code, since codes repeat across domains.
  EXPECT_TRUE(yaml.matches(Quillory::YamlError::quark(), Quillory::YamlError::UNEXPECTED_EVENT));
}

}  // namespace
