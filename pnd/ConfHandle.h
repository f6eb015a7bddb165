#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace LibPnd {

// The contents of one configuration file: "dotted.key = value" lines in file order. Blank lines and
// lines whose first non-blank character is "#" are comments; any other line without "=" or with a
// key outside [A-Za-z0-9_.-] makes the whole file malformed.
class ConfHandle {
 public:
  using Entry = std::pair<std::string, std::string>;

  ConfHandle() = default;
  explicit ConfHandle(std::vector<Entry> entries);

  // Null when the file cannot be read or is malformed.
  static std::unique_ptr<ConfHandle> read(const std::string& path);
  static std::unique_ptr<ConfHandle> parse(const std::string& text);
  static bool is_valid_key(const std::string& key);

  // The stored text, valid until the next set; null when the key is missing. Constant time, as
  // set is: reading a file of thousands of keys must not walk all of them for each line.
  const std::string* find(const std::string& key) const;
  void set(const std::string& key, std::string value);
  const std::vector<Entry>& entries() const { return entries_; }

  // Comments are not kept. Fails, leaving the file as it was, on a key or value that the format
  // cannot carry (a line break) or when the file cannot be replaced.
  bool write(const std::string& path) const;

 private:
  std::vector<Entry> entries_;
  // Where each key's entry is; for a key given twice to the constructor, the first.
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace LibPnd
