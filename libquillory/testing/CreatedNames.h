#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// Watches a folder while it lives and tells the names created in it, such as the temporary file a
// save writes before its rename.
class CreatedNames {
 public:
  explicit CreatedNames(const std::string& folder);
  ~CreatedNames();
  CreatedNames(const CreatedNames&) = delete;
  CreatedNames& operator=(const CreatedNames&) = delete;

  // The names created since the last call, in order.
  std::vector<std::string> names() const;
  // The one name other than except created since the last call; fails the test otherwise.
  std::string only_other_than(const std::string& except) const;

 private:
  int fd_;
};

}  // namespace TestSupport
