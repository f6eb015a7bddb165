#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Editors {

// The texts the custom command editor reads, shows and stores.
class CustomCommandScript {
 public:
  CustomCommandScript() = delete;

  // What the editor starts from when there is neither a stored command nor a stock script.
  static constexpr const char* kTemplate = "#/bin/sh\n";
  // The largest script the editor loads.
  static constexpr std::size_t kMaxSize = 1024 * 1024;

  // The whole file when the editor can show it: a regular file of at most kMaxSize bytes of
  // valid UTF-8 without NUL, which with a root lies inside root once links are resolved. Else
  // none, with error set.
  static std::optional<std::string> read(const std::string& path,
                                         const std::optional<std::string>& root,
                                         std::string& error);
  // The same, the file lying inside any one of roots (none: anywhere).
  static std::optional<std::string> read(const std::string& path,
                                         const std::vector<std::string>& roots, std::string& error);

  // The text as stored: trimmed of white space at both ends; none when nothing is left or only
  // the untouched template, which runs nothing.
  static std::optional<std::string> to_stored(const std::string& text);

  // The name the launcher writes a command under stays inside its folder only for such an id.
  static bool is_safe_app_id(const std::string& app_id);

  // One highlighted stretch of a shell script, in characters.
  enum class Kind { COMMENT, STRING, KEYWORD, VARIABLE };
  struct Span {
    int start;
    int end;
    Kind kind;
    bool operator==(const Span& other) const {
      return start == other.start && end == other.end && kind == other.kind;
    }
  };
  // Comments, quoted strings, reserved words and variables of a shell script, in text order;
  // variables inside double quotes follow their string.
  static std::vector<Span> highlight(const std::string& text);
  // The tag name of a kind: "comment", "string", "keyword" or "variable".
  static const char* tag_name(Kind kind);
};

}  // namespace Editors
