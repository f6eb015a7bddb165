/*
 * Loads, checks, trims and highlights the shell scripts of the custom command editor. read()
 * gathers a file through one descriptor and lets the error text decide the outcome, so a failed
 * check yields no script. highlight() hands the text to a Highlighter, which walks it once from
 * left to right and collects spans whose positions count characters rather than bytes. It goes by
 * simple rules instead of parsing the shell language, so here-documents, for instance, get no
 * treatment of their own.
 */
#include "Editors/CustomCommandScript.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Editors {

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

// Given null, realpath allocates the result itself, so std::free has to release it. On failure
// errno is left for read() to report.
std::optional<std::string> resolved(const std::string& path) {
  std::unique_ptr<char, FreeDeleter> real(realpath(path.c_str(), nullptr));
  if (!real) return std::nullopt;
  return std::string(real.get());
}

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Where a word, and so a comment or a reserved word, may begin.
bool is_word_boundary(char c) { return std::strchr(" \t\n\r\v\f;|&()`<>", c) != nullptr; }

bool is_keyword(const std::string& word) {
  static const char* const keywords[] = {
      "if",     "then",  "else",  "elif",     "fi",     "case",   "esac",     "for",
      "while",  "until", "do",    "done",     "in",     "select", "function", "time",
      "return", "exit",  "break", "continue", "local",  "export", "readonly", "shift",
      "set",    "unset", "exec",  "eval",     "source", "cd",     "trap",     "wait"};
  for (const char* keyword : keywords)
    if (word == keyword) return true;
  return false;
}

// Walks the script by bytes while counting characters, as text views count them.
class Highlighter {
 public:
  explicit Highlighter(const std::string& text) : text_(text) {}

  std::vector<CustomCommandScript::Span> run() {
    using Kind = CustomCommandScript::Kind;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      // In a#b the # follows a word character and starts no comment. In $# it never gets here,
      // because variable() has already consumed it.
      const bool boundary = at_ == 0 || is_word_boundary(text_[at_ - 1]);
      if (c == '#' && boundary) {
        const int start = chars_;
        while (at_ < text_.size() && text_[at_] != '\n') step();
        add(start, Kind::COMMENT);
      } else if (c == '\'') {
        const int start = chars_;
        step();
        while (at_ < text_.size() && text_[at_] != '\'') step();
        if (at_ < text_.size()) step();
        add(start, Kind::STRING);
      } else if (c == '"') {
        double_quoted();
      } else if (c == '\\') {
        // The escaped character is skipped along with its backslash, so an escaped quote opens no
        // string.
        step();
        if (at_ < text_.size()) step();
      } else if (c == '$') {
        variable();
      } else if (is_word_char(c) && boundary) {
        const int start = chars_;
        const std::size_t from = at_;
        while (at_ < text_.size() && is_word_char(text_[at_])) step();
        // The word must end at a boundary too: if-x holds no keyword. Neither does x=if, because =
        // is no boundary and the if after it is never taken as a word.
        const bool ends = at_ == text_.size() || is_word_boundary(text_[at_]);
        if (ends && is_keyword(text_.substr(from, at_ - from))) add(start, Kind::KEYWORD);
      } else {
        step();
      }
    }
    // The spans are moved out, so a Highlighter is good for one run.
    return std::move(spans_);
  }

 private:
  // Call this only while at_ is inside the text. Bytes of the form 10xxxxxx continue the character
  // before them, so a two-byte é moves at_ by two and chars_ by one.
  void step() {
    ++at_;
    while (at_ < text_.size() && (static_cast<unsigned char>(text_[at_]) & 0xC0) == 0x80) ++at_;
    ++chars_;
  }

  void add(int start, CustomCommandScript::Kind kind) {
    if (chars_ > start) spans_.push_back({start, chars_, kind});
  }

  void double_quoted() {
    const int start = chars_;
    std::vector<CustomCommandScript::Span> inner;
    step();
    while (at_ < text_.size() && text_[at_] != '"') {
      if (text_[at_] == '\\') {
        step();
        if (at_ < text_.size()) step();
      } else if (text_[at_] == '$') {
        // The swap makes variable() add to inner, so that its spans can follow the string's own,
        // whose end is known only at the closing quote. For "a $B" the result is the string from 0
        // to 6, then the variable from 3 to 5.
        std::swap(inner, spans_);
        variable();
        std::swap(inner, spans_);
      } else {
        step();
      }
    }
    if (at_ < text_.size()) step();
    add(start, CustomCommandScript::Kind::STRING);
    spans_.insert(spans_.end(), inner.begin(), inner.end());
  }

  // A $ with nothing fitting after it is stepped over without a span. An unclosed ${ stops at the
  // end of the line, so it does not colour the rest of the script, and $12 marks only $1, as the
  // shell reads it.
  void variable() {
    const int start = chars_;
    step();
    if (at_ >= text_.size()) return;
    const char c = text_[at_];
    if (c == '{') {
      while (at_ < text_.size() && text_[at_] != '}' && text_[at_] != '\n') step();
      if (at_ < text_.size() && text_[at_] == '}') step();
    } else if (is_name_start(c)) {
      while (at_ < text_.size() && is_word_char(text_[at_])) step();
    } else if (std::strchr("0123456789@*#?$!-", c)) {
      step();
    } else {
      return;
    }
    add(start, CustomCommandScript::Kind::VARIABLE);
  }

  const std::string& text_;
  std::size_t at_ = 0;
  int chars_ = 0;
  std::vector<CustomCommandScript::Span> spans_;
};

}  // namespace

std::optional<std::string> CustomCommandScript::read(const std::string& path,
                                                     const std::optional<std::string>& root,
                                                     std::string& error) {
  return read(path, root ? std::vector<std::string>{*root} : std::vector<std::string>{}, error);
}

std::optional<std::string> CustomCommandScript::read(const std::string& path,
                                                     const std::vector<std::string>& roots,
                                                     std::string& error) {
  if (!roots.empty()) {
    const auto real_path = resolved(path);
    if (!real_path) {
      error = g_strerror(errno);
      return std::nullopt;
    }
    bool inside = false;
    for (const auto& root : roots) {
      const auto real_root = resolved(root);
      // The slash added to the root keeps siblings out: with root /m/pkg, the path /m/pkg2/run
      // does not begin with /m/pkg/. A root that cannot be resolved is passed over.
      if (real_root && real_path->compare(0, real_root->size() + 1, *real_root + "/") == 0) {
        inside = true;
        break;
      }
    }
    if (!inside) {
      error = "the file lies outside the package";
      return std::nullopt;
    }
  }
  // Non-blocking, so that a FIFO put in the script's place cannot stall the front end.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = g_strerror(errno);
    return std::nullopt;
  }
  struct stat info;
  std::string text;
  // From here on an empty error means success, so whatever the caller left in it has to go.
  // Failures below set it instead of returning, so that each of them reaches close().
  error.clear();
  if (fstat(fd, &info) != 0) {
    error = g_strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else {
    char chunk[65536];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = g_strerror(errno);
        break;
      }
      if (got == 0) break;
      text.append(chunk, static_cast<std::size_t>(got));
      // Testing while reading drops a larger file after at most one chunk too many. Exactly 1 MiB
      // is still accepted.
      if (text.size() > kMaxSize) {
        error = "the file is larger than 1 MiB";
        break;
      }
    }
  }
  close(fd);
  if (error.empty() && text.find('\0') != std::string::npos) error = "the file holds a NUL byte";
  if (error.empty() && !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    error = "the file is not valid UTF-8";
  if (!error.empty()) return std::nullopt;
  return text;
}

std::optional<std::string> CustomCommandScript::to_stored(const std::string& text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(kWhiteSpace);
  std::string trimmed = text.substr(first, last - first + 1);
  // Trimming took the final newline, which kTemplate has, so it is put back for the comparison.
  if (trimmed + "\n" == kTemplate) return std::nullopt;
  return trimmed;
}

bool CustomCommandScript::is_safe_app_id(const std::string& app_id) {
  if (app_id.empty() || app_id == "." || app_id == "..") return false;
  for (char c : app_id) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20. The
    // cast lets ids with UTF-8 letters pass.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == ' ' || c == '\'' || c == '"' || byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

std::vector<CustomCommandScript::Span> CustomCommandScript::highlight(const std::string& text) {
  return Highlighter(text).run();
}

const char* CustomCommandScript::tag_name(Kind kind) {
  switch (kind) {
    case Kind::COMMENT:
      return "comment";
    case Kind::STRING:
      return "string";
    case Kind::KEYWORD:
      return "keyword";
    case Kind::VARIABLE:
      return "variable";
  }
  return "";
}

}  // namespace Editors
