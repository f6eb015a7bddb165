#pragma once

#include <cstddef>

struct yaml_mark_s;

namespace Quillory::Yaml::Events {

// A position in parsed input; line and column count from 0, as libyaml counts them.
class Mark {
 public:
  Mark(std::size_t index, std::size_t line, std::size_t column);
  static Mark from_raw(const yaml_mark_s& raw);

  std::size_t get_index() const { return index_; }
  std::size_t get_line() const { return line_; }
  std::size_t get_column() const { return column_; }

  bool operator==(const Mark&) const = default;

 private:
  std::size_t index_;
  std::size_t line_;
  std::size_t column_;
};

}  // namespace Quillory::Yaml::Events
