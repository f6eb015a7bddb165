/*
 * Serves a selector with rendered rows and a searchable text of its list. Renderings are made on
 * demand or by an idle function that walks outwards from the focus, and both paths pass through
 * hold and then make_room, which keeps the byte total within the budget. The search text is built
 * once, with one line per item, so a match position leads back to an item through the line starts.
 * The item sets share one idle registration, and a process-wide ticket tells which of them holds
 * it.
 */
#include "Browser/SelectorItemSet.h"

#include <glib.h>
#include <glibmm/regex.h>
#include <glibmm/ustring.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <utility>

#include "InterfaceHelper.h"

namespace Browser {

namespace {

// The item set whose pre-rendering holds the idle name; 0 while none does.
unsigned& idle_owner() {
  static unsigned owner = 0;
  return owner;
}

// Counts from 1, because 0 stands for no ticket and for no owner.
unsigned next_idle_ticket() {
  static unsigned counter = 0;
  return ++counter;
}

// Trims ASCII white space at both ends only. A text of nothing but spaces gives an empty string,
// since begin stops at end.
std::string strip(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && g_ascii_isspace(text[begin])) ++begin;
  while (end > begin && g_ascii_isspace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool is_folder_name(const std::string& name) { return !name.empty() && name.back() == '/'; }

// One match of the walk: the item whose line holds byte position p, unless p lies before the
// line of item cursor. Returns whether the walk goes on.
bool walk_match(const std::vector<int>& line_starts, int p, int& cursor,
                std::vector<int>& matches) {
  const int count = static_cast<int>(line_starts.size());
  if (cursor < count && p >= line_starts[cursor]) {
    // With line starts 0, 5, 9 and p = 6, the first start past p is at index 2, so the item is 1.
    // The cursor then moves to 2, and a second match at 7 lies before 9 and adds nothing, which
    // keeps each item listed once.
    const auto after = std::upper_bound(line_starts.begin() + cursor, line_starts.end(), p);
    const int item = static_cast<int>(after - line_starts.begin()) - 1;
    matches.push_back(item);
    cursor = item + 1;
  }
  return cursor < count;
}

}  // namespace

// The count is read once and a negative one becomes 0. Seven items put the focus at 3. Both
// cursors begin on the focus and step before they look, so idle time leaves the focus row itself
// to get_item_rendering.
SelectorItemSet::SelectorItemSet(Source& source, Renderer& renderer, std::size_t budget)
    : source_(source), renderer_(renderer), budget_(budget) {
  item_count_ = std::max(source_.get_item_count(), 0);
  focus_ = item_count_ / 2;
  up_cursor_ = focus_;
  down_cursor_ = focus_;
  start_idle_rendering();
}

void SelectorItemSet::ensure_search_text() {
  if (searchable_) return;
  searchable_ = true;
  line_starts_.reserve(item_count_);
  for (int i = 0; i < item_count_; ++i) {
    // Recorded for folder-like items too, so that an index into line_starts_ equals the item
    // index. The names "Pong", "Old/" and " Chess " give the text "Pong\n\nChess\n", the starts 0,
    // 5, 6 and the folder index 1.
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
}

const std::string& SelectorItemSet::get_search_text() {
  ensure_search_text();
  return search_text_;
}

const std::vector<int>& SelectorItemSet::get_line_starts() {
  ensure_search_text();
  return line_starts_;
}

const std::vector<int>& SelectorItemSet::get_folder_indexes() {
  ensure_search_text();
  return folder_indexes_;
}

// The idle function captures this, so the registration has to end before the object does.
SelectorItemSet::~SelectorItemSet() { stop_idle_rendering(); }

void SelectorItemSet::start_idle_rendering() {
  auto* helper = InterfaceHelper::get_if_exists();
  if (!helper) return;
  if (idle_ticket_ != 0 && idle_owner() == idle_ticket_) return;
  // A new ticket takes ownership from whichever set had it. That set's own stop then sees a
  // foreign ticket and leaves this registration alone.
  idle_ticket_ = next_idle_ticket();
  idle_owner() = idle_ticket_;
  helper->connect_idle_function(IDLE_NAME, [this] {
    // Reached when a pass finds nothing to render. A later change of focus or budget, or a flush,
    // registers again.
    if (!prerender_step()) stop_idle_rendering();
  });
}

void SelectorItemSet::stop_idle_rendering() {
  if (idle_ticket_ == 0 || idle_owner() != idle_ticket_) return;
  idle_owner() = 0;
  idle_ticket_ = 0;
  if (auto* helper = InterfaceHelper::get_if_exists()) helper->disconnect_idle_function(IDLE_NAME);
}

// An unchanged focus keeps the progress of the walk. A new one changes every distance, so
// renderings that were near may now be dropped and a full window is worth trying again.
void SelectorItemSet::set_focus(int display_index) {
  if (display_index == focus_) return;
  focus_ = display_index;
  up_cursor_ = focus_;
  down_cursor_ = focus_;
  window_full_ = false;
  start_idle_rendering();
}

long SelectorItemSet::distance(int index) {
  // Measured in display rows, not item indexes, so under a filter nearness follows what is on
  // screen.
  const int d = source_.get_display_index_from_index(index);
  // Hidden items are the first to go.
  return d < 0 ? LONG_MAX : std::labs(static_cast<long>(d) - focus_);
}

std::size_t SelectorItemSet::rendering_size(const SDL_Surface* surface) {
  if (!surface) return 0;
  // Uses the pitch rather than the width, so padding at the end of each pixel row is counted. The
  // cast comes first so that the product is computed in size_t.
  std::size_t size = sizeof(SDL_Surface) + static_cast<std::size_t>(surface->pitch) * surface->h;
  if (surface->format) {
    size += sizeof(SDL_PixelFormat);
    if (surface->format->palette)
      size += sizeof(SDL_Palette) + surface->format->palette->ncolors * sizeof(SDL_Color);
  }
  return size;
}

// An index out of range ends the program through g_error. An empty rendering is held as a null
// entry of 0 bytes, so it is found here and not rendered again.
SDL_Surface* SelectorItemSet::get_item_rendering(int index) {
  if (index < 0 || index >= item_count_)
    g_error("SelectorItemSet:100: Index (%d) out of range.", index);
  const auto found = held_.find(index);
  if (found != held_.end()) return found->second.surface.get();
  SDL_Surface* surface = hold(index);
  // Asked for now, so it stays even when it is the farthest.
  make_room(index, ANY_DISTANCE);
  return surface;
}

// The index must not be held yet: emplace would keep the old entry while the new bytes were still
// added to the total. Both callers check this first. Size and raw pointer are taken before the
// surface is moved into the map.
SDL_Surface* SelectorItemSet::hold(int index) {
  SurfacePtr surface = renderer_.render_item(source_.get_item_name(index));
  const std::size_t bytes = rendering_size(surface.get());
  SDL_Surface* made = surface.get();
  held_.emplace(index, Held{std::move(surface), bytes});
  held_bytes_ += bytes;
  return made;
}

void SelectorItemSet::drop(int index) {
  const auto found = held_.find(index);
  if (found == held_.end()) return;
  // Subtracts the size stored by hold, so the total always returns exactly what was added.
  held_bytes_ -= found->second.bytes;
  held_.erase(found);
}

bool SelectorItemSet::make_room(int keep, long beyond) {
  if (held_bytes_ <= budget_) return true;
  std::vector<std::pair<long, int>> candidates;
  candidates.reserve(held_.size());
  for (const auto& entry : held_) {
    if (entry.first == keep) continue;
    const long far = distance(entry.first);
    // Strictly farther, so a rendering at the same distance as a pre-rendered one stays.
    // ANY_DISTANCE is -1, which lets even distance 0 be dropped.
    if (far > beyond) candidates.emplace_back(far, entry.first);
  }
  std::sort(candidates.begin(), candidates.end(), std::greater<>());
  // Down to seven eighths of the budget, so that the next renderings need no sort of their own.
  const std::size_t target = budget_ - budget_ / 8;
  // A budget of 4194304 bytes is emptied down to 3670016. Running out of candidates above that
  // mark still counts as success if the total is within the budget.
  for (const auto& candidate : candidates) {
    if (held_bytes_ <= target) break;
    drop(candidate.second);
  }
  return held_bytes_ <= budget_;
}

// No item has index -1, so nothing is exempt from dropping. The walk starts over because a larger
// budget may have room for rows given up before, and rows still held are skipped.
void SelectorItemSet::set_rendering_budget(std::size_t bytes) {
  budget_ = bytes;
  make_room(-1, ANY_DISTANCE);
  up_cursor_ = focus_;
  down_cursor_ = focus_;
  window_full_ = false;
  start_idle_rendering();
}

SurfacePtr SelectorItemSet::get_item_selected_rendering(int index) {
  if (index < 0 || index >= item_count_)
    g_error("SelectorItemSet:109: Index (%d) out of range.", index);
  return renderer_.render_selected_item(source_.get_item_full_name(index));
}

// Surfaces handed out by get_item_rendering must not be used after this. The search text stays, as
// it depends on the names and not on the look.
void SelectorItemSet::flush_renderings() {
  held_.clear();
  held_bytes_ = 0;
  up_cursor_ = focus_;
  down_cursor_ = focus_;
  window_full_ = false;
  start_idle_rendering();
}

std::optional<std::vector<int>> SelectorItemSet::search(const std::string& pattern) {
  if (item_count_ == 0) return std::nullopt;
  Glib::RefPtr<Glib::Regex> regex;
  try {
    regex = Glib::Regex::create(pattern.c_str(), Glib::Regex::CompileFlags::CASELESS |
                                                     Glib::Regex::CompileFlags::MULTILINE |
                                                     Glib::Regex::CompileFlags::NEWLINE_LF);
  } catch (const Glib::RegexError& error) {
    g_debug("SelectorItemSet:63: Error during search: %s", error.what());
    return std::nullopt;
  }
  // Comes after the pattern has compiled, so a bad pattern costs no reading of names.
  ensure_search_text();
  std::vector<int> matches;
  Glib::MatchInfo info;
  int cursor = 0;
  try {
    bool matched = regex->match(search_text_.c_str(), info, Glib::Regex::MatchFlags::NEWLINE_LF);
    while (matched) {
      int start = 0;
      int end = 0;
      // Positions are in bytes, like the line starts, so they can be compared directly even when
      // names hold multi-byte characters.
      info.fetch_pos(0, start, end);
      if (!walk_match(line_starts_, start, cursor, matches)) break;
      matched = info.next();
    }
  } catch (const Glib::RegexError& error) {
    // An error while matching keeps the items found so far, unlike a pattern that fails to
    // compile.
    g_debug("SelectorItemSet:86: Error during search: %s", error.what());
  }
  return matches;
}

// Runs the same walk as search over ready positions. Line starts 0, 5, 6 with matches at 1, 3, 6
// give items 0 and 2. The positions must ascend, because the cursor never goes back.
std::vector<int> SelectorItemSet::items_of_matches(const std::vector<int>& line_starts,
                                                   const std::vector<int>& match_starts) {
  std::vector<int> matches;
  int cursor = 0;
  for (int p : match_starts) {
    if (!walk_match(line_starts, p, cursor, matches)) break;
  }
  return matches;
}

// The cursor moves before the look-up, so a row is tried once per walk, even if its rendering is
// dropped later. Rows that are held or show no item are passed over.
int SelectorItemSet::next_missing_above() {
  const int limit = std::max(0, focus_ - PRERENDER_RADIUS);
  while (up_cursor_ > limit) {
    const int item = source_.get_index_from_display_index(--up_cursor_);
    if (item >= 0 && !is_rendering_held(item)) return item;
  }
  return -1;
}

int SelectorItemSet::next_missing_below() {
  // Stops at the last display row: with 8 rows and the focus at 5, at most rows 6 and 7 are left.
  const int limit = std::min(source_.get_display_item_count() - 1, focus_ + PRERENDER_RADIUS);
  while (down_cursor_ < limit) {
    const int item = source_.get_index_from_display_index(++down_cursor_);
    if (item >= 0 && !is_rendering_held(item)) return item;
  }
  return -1;
}

bool SelectorItemSet::prerender_step() {
  bool rendered = false;
  for (int side = 0; side < 2 && !window_full_; ++side) {
    const int item = side == 0 ? next_missing_above() : next_missing_below();
    if (item < 0) continue;
    rendered = true;
    // The size is known only after rendering, so the item is held first and judged against the
    // budget afterwards.
    hold(item);
    // What is pre-rendered never pushes out a rendering nearer the focus.
    if (!make_room(item, distance(item))) {
      // Dropping everything farther away was not enough, so the new rendering goes and the walk
      // halts until the focus, the budget or a flush resets it. This pass still returns true; the
      // next one skips the loop and returns false, which ends the idle work.
      drop(item);
      window_full_ = true;
    }
  }
  return rendered;
}

}  // namespace Browser
