#pragma once

#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// Writes text to path, making its folders; an executable file gets mode 0755.
void write_file(const std::string& path, const std::string& text, bool executable = false);
// The parts of a text of NUL-ended parts, as a recorded argument list is written.
std::vector<std::string> split_nul(const std::string& text);
// Every file and folder below root, as paths relative to it.
std::set<std::string> listing(const std::string& root);

}  // namespace TestSupport
