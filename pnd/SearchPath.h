#pragma once

#include <optional>
#include <string>
#include <vector>

namespace LibPnd {

// The folders of a colon-separated search path, in order: a leading "~" stands for the home folder
// and "*" matches within one path element; the matches of one element come in byte order.
// Elements that name no existing folder are left out.
std::vector<std::string> expand_search_path(const std::string& searchpath);

// The first folder of searchpath that holds an entry named filename, joined with it.
std::optional<std::string> locate_in_search_path(const std::string& searchpath,
                                                 const std::string& filename);

// True for an id that can safely name one folder: not empty, not "." or "..", without "/" and
// without control characters.
bool is_safe_id(const std::string& id);

}  // namespace LibPnd
