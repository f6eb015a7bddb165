/*
 * Copies libyaml's position into a value of its own, so a Mark outlives the raw event it came
 * from.
 */
#include "libquillory/Yaml/Events/Mark.h"

#include <yaml.h>

namespace Quillory::Yaml::Events {

Mark::Mark(std::size_t index, std::size_t line, std::size_t column)
    : index_(index), line_(line), column_(column) {}

Mark Mark::from_raw(const yaml_mark_s& raw) { return Mark(raw.index, raw.line, raw.column); }

}  // namespace Quillory::Yaml::Events
