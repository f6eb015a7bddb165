/*
 * Wraps a Glib::Regex that is compiled once in the constructor and then only read, which lets the
 * const instances be shared. The overloads taking C strings deal with null and then use the
 * Glib::ustring path.
 */
#include "libquillory/Helpers/RegexHelper.h"

#include <glib.h>

namespace Quillory::Helpers {

RegexHelper::RegexHelper(const Glib::ustring& pattern) {
  try {
    regex_ = Glib::Regex::create(pattern);
  } catch (const Glib::Error& error) {
    // g_error ends the process, so no object exists with an empty regex_ and the other methods use
    // it unchecked.
    g_error("RegexHelper:39: %s", error.what());
  }
}

bool RegexHelper::match(const Glib::ustring& text) const { return regex_->match(text); }

// The null test comes first because a Glib::ustring cannot be built from a null pointer.
bool RegexHelper::match(const char* text) const {
  return text != nullptr && regex_->match(Glib::ustring(text));
}

Glib::ustring RegexHelper::replace(const Glib::ustring& text,
                                   const Glib::ustring& replacement) const {
  try {
    return regex_->replace(text, 0, replacement, Glib::Regex::MatchFlags::DEFAULT);
  } catch (const Glib::RegexError&) {
    // Reached, for example, when the replacement holds a malformed back reference.
    return text;
  }
}

Glib::ustring RegexHelper::replace(const Glib::ustring& text, const char* replacement) const {
  if (replacement == nullptr) return text;
  return replace(text, Glib::ustring(replacement));
}

// Leaked on purpose: process-wide, and destroying them at exit would race other static teardown.
const RegexHelper& RegexHelper::get_non_alpha_numeric_characters() {
  static const auto* instance = new RegexHelper("^[0-9a-zA-Z_\\-]+$");
  return *instance;
}

// Replacing its matches with "" turns "my file!.txt" into "myfile.txt".
const RegexHelper& RegexHelper::get_non_filename_characters() {
  static const auto* instance = new RegexHelper("[^\\w\\.-]+");
  return *instance;
}

// Dots and hyphens match here too, so "a-b.c" becomes "abc"; underscores stay.
const RegexHelper& RegexHelper::get_non_word_characters() {
  static const auto* instance = new RegexHelper("[^\\w]+");
  return *instance;
}

}  // namespace Quillory::Helpers
