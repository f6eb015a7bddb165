#pragma once

#include <glibmm/regex.h>
#include <glibmm/ustring.h>

namespace Quillory::Helpers {

// One compiled GLib regular expression with match and replace.
class RegexHelper {
 public:
  // Stops the program when the pattern does not compile: every pattern is a program constant.
  explicit RegexHelper(const Glib::ustring& pattern);
  RegexHelper(const RegexHelper&) = delete;
  RegexHelper& operator=(const RegexHelper&) = delete;

  // True when the expression matches anywhere in text; a null text never matches.
  bool match(const Glib::ustring& text) const;
  bool match(const char* text) const;

  // Every match in text replaced; the replacement may use GLib's back references. A failing
  // replace gives text unchanged, and so does a null replacement.
  Glib::ustring replace(const Glib::ustring& text, const Glib::ustring& replacement) const;
  Glib::ustring replace(const Glib::ustring& text, const char* replacement) const;

  // The shared instances, made on first use and kept for the life of the process.
  // Matches a whole text made only of ASCII letters, digits, '_' and '-' (anchors).
  static const RegexHelper& get_non_alpha_numeric_characters();
  // Matches each run of characters that are neither word characters, dots nor hyphens (ids).
  static const RegexHelper& get_non_filename_characters();
  // Matches each run of characters that are not word characters (ids derived from names).
  static const RegexHelper& get_non_word_characters();

 private:
  Glib::RefPtr<Glib::Regex> regex_;
};

}  // namespace Quillory::Helpers
