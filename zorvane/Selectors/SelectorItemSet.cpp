/*
 * Keeps the renderings of a list's items and searches their names. The constructor reads each name
 * once and joins them into one text with a line per item, noting the byte at which each line
 * starts; search runs a regular expression over that text and walk_match turns match positions
 * back into item indexes. Renderings are made on demand or in idle passes, and both go through
 * get_item_rendering. The item sets share one idle name, and a ticket tells which of them holds
 * it.
 */
#include "Selectors/SelectorItemSet.h"

#include <glib.h>
#include <glibmm/regex.h>
#include <glibmm/ustring.h>

#include <algorithm>

#include "InterfaceHelper.h"

namespace Selectors {

namespace {

// The item set whose pre-rendering holds the idle name; 0 while none does.
unsigned& idle_owner() {
  static unsigned owner = 0;
  return owner;
}

// Starts at 1, since ticket 0 means no registration.
unsigned next_idle_ticket() {
  static unsigned counter = 0;
  return ++counter;
}

// Trims ASCII white space only. For a blank name begin meets end, which gives an empty string.
std::string strip(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && g_ascii_isspace(text[begin])) ++begin;
  while (end > begin && g_ascii_isspace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The test for empty comes first because back() on an empty string is undefined.
bool is_folder_name(const std::string& name) { return !name.empty() && name.back() == '/'; }

// One match of the walk: the item whose line holds byte position p, unless p lies before the
// line of item cursor. Returns whether the walk goes on.
bool walk_match(const std::vector<int>& line_starts, int p, int& cursor,
                std::vector<int>& matches) {
  const int count = static_cast<int>(line_starts.size());
  if (cursor < count && p >= line_starts[cursor]) {
    // Finds the last line starting at or before p. With starts {0, 6, 11, 12} and p = 7,
    // upper_bound stops at 11, index 2, so the item is 1. The cursor then becomes 2, and further
    // matches before byte 11 are skipped, which lists each item once.
    const auto after = std::upper_bound(line_starts.begin() + cursor, line_starts.end(), p);
    const int item = static_cast<int>(after - line_starts.begin()) - 1;
    matches.push_back(item);
    cursor = item + 1;
  }
  return cursor < count;
}

}  // namespace

SelectorItemSet::SelectorItemSet(Source& source, Renderer& renderer)
    : source_(source), renderer_(renderer) {
  item_count_ = std::max(source_.get_item_count(), 0);
  flush_renderings();
  line_starts_.reserve(item_count_);
  for (int i = 0; i < item_count_; ++i) {
    // Taken before the name is added. A folder still adds its line break below, so line number and
    // item index stay equal.
    line_starts_.push_back(static_cast<int>(search_text_.size()));
    const std::string name = source_.get_item_name(i);
    if (is_folder_name(name)) {
      folder_indexes_.push_back(i);
    } else if (g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
      search_text_ += strip(name);
    } else {
      // The regular expressions work on UTF-8; a file name in another encoding is searched
      // with its broken bytes replaced.
      search_text_ += strip(Glib::ustring(name).make_valid().raw());
    }
    search_text_ += '\n';
  }
  // prerender_step moves a cursor before it renders, so the middle item itself is left to be made
  // on demand.
  up_cursor_ = item_count_ / 2;
  down_cursor_ = item_count_ / 2;

  if (auto* helper = InterfaceHelper::get_if_exists()) {
    idle_ticket_ = next_idle_ticket();
    idle_owner() = idle_ticket_;
    helper->connect_idle_function(IDLE_NAME, [this] {
      if (!prerender_step()) stop_idle_rendering();
    });
  }
}

SelectorItemSet::~SelectorItemSet() { stop_idle_rendering(); }

void SelectorItemSet::stop_idle_rendering() {
  // A newer item set may have taken over the shared name. If this one has ticket 1 and the owner
  // is 2, disconnecting would end the newer set's rendering.
  if (idle_ticket_ == 0 || idle_owner() != idle_ticket_) return;
  idle_owner() = 0;
  idle_ticket_ = 0;
  if (auto* helper = InterfaceHelper::get_if_exists()) helper->disconnect_idle_function(IDLE_NAME);
}

SDL_Surface* SelectorItemSet::get_item_rendering(int index) {
  if (index < 0 || index >= item_count_)
    g_error("SelectorItemSet:100: Index (%d) out of range.", index);
  // A separate flag is needed because a rendering may be null; testing the pointer would render
  // such an item again on every call.
  if (!rendered_[index]) {
    renderings_[index] = renderer_.render_item(source_.get_item_name(index));
    rendered_[index] = true;
    ++rendered_count_;
  }
  return renderings_[index].get();
}

SurfacePtr SelectorItemSet::get_item_selected_rendering(int index) {
  if (index < 0 || index >= item_count_)
    g_error("SelectorItemSet:109: Index (%d) out of range.", index);
  return renderer_.render_selected_item(source_.get_item_full_name(index));
}

// Also sizes the caches for the constructor. The idle cursors stay where they are, so dropped
// renderings come back on demand or where a cursor has yet to pass.
void SelectorItemSet::flush_renderings() {
  renderings_.clear();
  renderings_.resize(item_count_);
  rendered_.assign(item_count_, false);
  rendered_count_ = 0;
}

std::optional<std::vector<int>> SelectorItemSet::search(const std::string& pattern) const {
  if (item_count_ == 0) return std::nullopt;
  Glib::RefPtr<Glib::Regex> regex;
  try {
    // MULTILINE lets "^" and "$" match at every line; NEWLINE_LF makes the line feed the only line
    // break, so a carriage return inside a name does not split it.
    regex = Glib::Regex::create(pattern.c_str(), Glib::Regex::CompileFlags::CASELESS |
                                                     Glib::Regex::CompileFlags::MULTILINE |
                                                     Glib::Regex::CompileFlags::NEWLINE_LF);
  } catch (const Glib::RegexError& error) {
    g_debug("SelectorItemSet:63: Error during search: %s", error.what());
    return std::nullopt;
  }
  std::vector<int> matches;
  Glib::MatchInfo info;
  int cursor = 0;
  try {
    bool matched = regex->match(search_text_.c_str(), info, Glib::Regex::MatchFlags::NEWLINE_LF);
    while (matched) {
      int start = 0;
      int end = 0;
      info.fetch_pos(0, start, end);
      if (!walk_match(line_starts_, start, cursor, matches)) break;
      matched = info.next();
    }
  } catch (const Glib::RegexError& error) {
    // An error while matching keeps the items found so far, unlike a pattern that does not
    // compile.
    g_debug("SelectorItemSet:86: Error during search: %s", error.what());
  }
  return matches;
}

std::vector<int> SelectorItemSet::items_of_matches(const std::vector<int>& line_starts,
                                                   const std::vector<int>& match_starts) {
  std::vector<int> matches;
  int cursor = 0;
  for (int p : match_starts) {
    if (!walk_match(line_starts, p, cursor, matches)) break;
  }
  return matches;
}

// True means that a cursor moved, even if that item was cached already. The idle function
// therefore disconnects one pass after the last item.
bool SelectorItemSet::prerender_step() {
  bool rendered = false;
  if (up_cursor_ > 0) {
    --up_cursor_;
    get_item_rendering(up_cursor_);
    rendered = true;
  }
  if (down_cursor_ < item_count_ - 1) {
    ++down_cursor_;
    get_item_rendering(down_cursor_);
    return true;
  }
  return rendered;
}

}  // namespace Selectors
