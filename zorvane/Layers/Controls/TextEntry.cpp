/*
 * Runs a one-line text field as a layer with its own event loop. A key goes to the Buffer first as
 * a character, then as an answer or an editing action; changes pass through update_text(), which
 * redraws, notifies, and checks validity. Buffer holds UTF-8 text and a cursor counted in bytes,
 * while drawing works in characters, so redraw() converts between the two around visible_window().
 * Accepting depends on the validity found by the last update, and cancelling puts the starting
 * text back before run() returns it.
 */
#include "Layers/Controls/TextEntry.h"

#include <SDL_ttf.h>
#include <glib.h>

#include "InterfaceHelper.h"
#include "Keys/KeyTable.h"

namespace Layers::Controls {

namespace {

// Throws Glib::RegexError on a bad pattern; both callers catch it.
Glib::RefPtr<Glib::Regex> compile(const std::string& pattern) {
  return Glib::Regex::create(pattern.c_str(), Glib::Regex::CompileFlags::OPTIMIZE);
}

// Never returns null, which type_character() relies on: a bad pattern falls back to the default
// mask.
Glib::RefPtr<Glib::Regex> compile_character_mask(const std::optional<std::string>& pattern) {
  if (pattern) {
    try {
      return compile(*pattern);
    } catch (const Glib::RegexError& e) {
      g_warning(
          "TextEntry:248: Falling back to default character_mask_regex '%s' due to RegexError for "
          "'%s': %s",
          TextEntry::DEFAULT_CHARACTER_MASK, pattern->c_str(), e.what());
    }
  }
  try {
    return compile(TextEntry::DEFAULT_CHARACTER_MASK);
  } catch (const Glib::RegexError& e) {
    // g_error() aborts the program, so no return is needed after it.
    g_error("TextEntry:254: Unable to initialize default character_mask_regex '%s': %s",
            TextEntry::DEFAULT_CHARACTER_MASK, e.what());
  }
}

// Null means that the whole text is not checked, both without a pattern and with one that does not
// compile.
Glib::RefPtr<Glib::Regex> compile_value_mask(const std::optional<std::string>& pattern) {
  if (!pattern) return {};
  try {
    return compile(*pattern);
  } catch (const Glib::RegexError& e) {
    g_warning("TextEntry:270: Unable to initialize value_mask_regex '%s': %s", pattern->c_str(),
              e.what());
    return {};
  }
}

// UTF-8 bytes after a character's first have the form 10xxxxxx: in "é" (C3 A9), A9 is a
// continuation and C3 is not.
bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Byte offset of the character boundary before offset.
int previous_boundary(const std::string& text, int offset) {
  // Needs offset > 0. In "aé", 3 bytes long, offset 3 steps back over A9 to 1.
  int i = offset - 1;
  while (i > 0 && is_continuation(text[static_cast<std::size_t>(i)])) --i;
  return i;
}

// Needs offset below the size. In "aé", offset 1 gives 3.
int next_boundary(const std::string& text, int offset) {
  int i = offset + 1;
  const int size = static_cast<int>(text.size());
  while (i < size && is_continuation(text[static_cast<std::size_t>(i)])) ++i;
  return i;
}

// Counts first bytes only, so the 3 bytes of "aé" give 2.
int char_count(const std::string& text, int bytes) {
  int count = 0;
  for (int i = 0; i < bytes; ++i) {
    if (!is_continuation(text[static_cast<std::size_t>(i)])) ++count;
  }
  return count;
}

// Byte offset of character index chars.
int byte_offset(const std::string& text, int chars) {
  int offset = 0;
  const int size = static_cast<int>(text.size());
  // Stops at the end of the text when chars is larger than its length.
  for (int c = 0; c < chars && offset < size; ++c) offset = next_boundary(text, offset);
  return offset;
}

}  // namespace

// The starting text is not matched against the masks. cursor_ is computed from text_, so text_ has
// to be declared before it.
TextEntry::Buffer::Buffer(std::string text, const std::optional<std::string>& character_mask,
                          const std::optional<std::string>& value_mask)
    : text_(std::move(text)),
      cursor_(static_cast<int>(text_.size())),
      character_mask_(compile_character_mask(character_mask)),
      value_mask_(compile_value_mask(value_mask)) {}

void TextEntry::Buffer::set_text(std::string text) {
  text_ = std::move(text);
  cursor_ = static_cast<int>(text_.size());
}

bool TextEntry::Buffer::type_character(uint16_t unicode) {
  // Control codes (Return, Escape, Backspace...) must never reach a mask that might take them.
  if (unicode < 32 || unicode > 126) return false;
  const std::string character(1, static_cast<char>(unicode));
  if (!character_mask_->match(character.c_str())) return false;
  std::string new_text = text_;
  new_text.insert(static_cast<std::size_t>(cursor_), character);
  // The mask sees the text after every key, so it must also match unfinished input: to type "-5",
  // it has to take "-" alone.
  if (value_mask_ && !value_mask_->match(new_text.c_str())) return false;
  text_ = std::move(new_text);
  // One byte is enough, as only ASCII gets this far.
  ++cursor_;
  return true;
}

// Removes a whole character, however many bytes it has. Deletions are not matched against the
// value mask.
bool TextEntry::Buffer::backspace() {
  if (text_.empty() || cursor_ == 0) return false;
  const int start = previous_boundary(text_, cursor_);
  text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(cursor_ - start));
  cursor_ = start;
  return true;
}

bool TextEntry::Buffer::delete_forward() {
  if (cursor_ >= static_cast<int>(text_.size())) return false;
  const int end = next_boundary(text_, cursor_);
  text_.erase(static_cast<std::size_t>(cursor_), static_cast<std::size_t>(end - cursor_));
  return true;
}

bool TextEntry::Buffer::move_left() {
  if (cursor_ == 0) return false;
  cursor_ = previous_boundary(text_, cursor_);
  return true;
}

bool TextEntry::Buffer::move_right() {
  if (cursor_ >= static_cast<int>(text_.size())) return false;
  cursor_ = next_boundary(text_, cursor_);
  return true;
}

bool TextEntry::Buffer::move_home() {
  if (cursor_ == 0) return false;
  cursor_ = 0;
  return true;
}

bool TextEntry::Buffer::move_end() {
  if (cursor_ >= static_cast<int>(text_.size())) return false;
  cursor_ = static_cast<int>(text_.size());
  return true;
}

// Picks the characters to draw: first index, count, and the cursor's column, which is the cursor's
// index minus the first. One cell is added for a cursor after the last character. With 20
// characters and 10 visible, cursor 3 gives {0, 10, 3}, cursor 10 gives {6, 10, 4} and cursor 20
// gives {11, 10, 9}: the window holds still near both ends and follows the cursor between them.
TextEntry::Window TextEntry::visible_window(int text_chars, int cursor_char, int visible_chars) {
  const int shown = text_chars + 1;
  const int m = visible_chars;
  const int k = cursor_char;
  const int n = text_chars;
  if (m >= shown) return {0, shown, k};
  if (k <= m / 2) return {0, m, k};
  if (k > n - m / 2) return {shown - m, m, k == n ? m - 1 : k + m - n - 1};
  const int e = m / 2 + m % 2 - 1;
  return {k - e, m, e};
}

TextEntry::TextEntry(std::string id, int16_t x, int16_t y, int16_t width,
                     const std::optional<std::string>& value,
                     const std::optional<std::string>& character_mask,
                     const std::optional<std::string>& value_mask)
    : SurfaceLayer(std::move(id), width, InterfaceHelper::get().get_monospaced_font_height() + 10,
                   x, y, 0u),
      buffer_(value.value_or(""), character_mask, value_mask) {
  InterfaceHelper& helper = InterfaceHelper::get();
  font_ = helper.get_monospaced_font();
  font_height_ = helper.get_monospaced_font_height();
  // Smaller than the layer, so that clearing the text in redraw() keeps the outline, which is
  // drawn only once, below.
  clearing_surface_ = InterfaceHelper::get_blank_surface(width - 6, font_height_ + 6, 0);
  const int text_width = width - 8;
  character_width_ = helper.get_monospaced_font_width(1);
  // Text keeps 4 pixels free on each side: a width of 300 and characters of 8 give 292 / 8 = 36.
  // The test avoids dividing by zero.
  visible_characters_ = character_width_ > 0 ? text_width / character_width_ : 0;
  cursor_height_ = static_cast<int16_t>(font_height_ / 3);
  // Puts the bar over the lowest third of the text, which starts at 5: a font height of 18 gives
  // height 6 at y 17.
  cursor_y_ = static_cast<int16_t>(cursor_height_ * 2 + 5);

  draw_rectangle_outline(0, 0, static_cast<int16_t>(get_width() - 2),
                         static_cast<int16_t>(get_height() - 2), helper.get_white_color(), 255);
  // Drawn directly rather than through update_text(), so no signal is sent during construction.
  redraw();
  // Subclasses' bounds are not stored yet, so this is the base test: the start counts as valid.
  has_valid_value_ = is_valid_value();
  initial_value_ = has_valid_value_ ? buffer_.get_text() : "";
}

TextEntry::~TextEntry() = default;

// Blocks until the event loop ends. The layer must already be owned by a shared_ptr for
// shared_from_this().
std::string TextEntry::run(uint8_t backdrop_alpha, uint32_t backdrop_rgb) {
  InterfaceHelper& helper = InterfaceHelper::get();
  helper.push_layer(shared_from_this(), backdrop_alpha, backdrop_rgb);
  process_events();
  helper.pop_layer();
  return buffer_.get_text();
}

// Bypasses both masks and moves the cursor to the end, but notifies and validates as typing does.
void TextEntry::change_text(std::string new_text) {
  buffer_.set_text(std::move(new_text));
  update_text(true);
}

void TextEntry::set_value(std::string text) { change_text(std::move(text)); }

void TextEntry::on_keydown_event(const SDL_KeyboardEvent& event) {
  // A character the masks refuse is not dropped: the key goes on to the action lookup.
  if (buffer_.type_character(event.keysym.unicode)) {
    update_text(true);
    return;
  }
  using Keys::EntryAction;
  const EntryAction action = Keys::entry_action(event.keysym.sym, event.keysym.mod);
  if (take_answer(Keys::answer_of(action))) return;
  switch (action) {
    case EntryAction::DELETE_BACKWARD:
      if (buffer_.backspace()) update_text(true);
      break;
    case EntryAction::DELETE_FORWARD:
      if (buffer_.delete_forward()) update_text(true);
      break;
    case EntryAction::CURSOR_RIGHT:
      // Cursor moves pass false: they redraw and validate again without reporting a text change.
      if (buffer_.move_right()) update_text(false);
      break;
    case EntryAction::CURSOR_LEFT:
      if (buffer_.move_left()) update_text(false);
      break;
    case EntryAction::CURSOR_HOME:
      if (buffer_.move_home()) update_text(false);
      break;
    case EntryAction::CURSOR_END:
      if (buffer_.move_end()) update_text(false);
      break;
    default:
      break;
  }
}

void TextEntry::on_accept() {
  // While the value is invalid the base handler is not called, and the error is signalled again.
  if (has_valid_value_) {
    EventHandler::on_accept();
  } else {
    report_validation_error();
  }
}

void TextEntry::on_cancel() {
  // Must come before the base call, since run() returns whatever the buffer holds. Listeners get
  // this change like any other.
  set_value(initial_value_);
  EventHandler::on_cancel();
}

void TextEntry::redraw() {
  const std::string& text = buffer_.get_text();
  // The added space is the cell under a cursor at the end of the text.
  const std::string shown = text + " ";
  const Window window = visible_window(char_count(text, static_cast<int>(text.size())),
                                       char_count(text, buffer_.get_cursor()), visible_characters_);
  const int start = byte_offset(shown, window.start);
  const int end = byte_offset(shown, window.start + window.count);
  const std::string drawn =
      shown.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));

  InterfaceHelper& helper = InterfaceHelper::get();
  // Wipes the previous text first, as the new one may be shorter.
  blit_surface(clearing_surface_.get(), nullptr, SDL_Rect{1, 1, 0, 0});
  SurfacePtr rendered(TTF_RenderUTF8_Shaded(font_, drawn.c_str(), helper.get_white_color(),
                                            helper.get_black_color()));
  blit_surface(rendered.get(), nullptr, SDL_Rect{4, 5, 0, 0});
  // Drawn last to lie over the text: column 3 with characters of 8 pixels starts at 4 + 24 = 28.
  draw_rectangle_fill(static_cast<int16_t>(4 + window.column * character_width_), cursor_y_,
                      character_width_, cursor_height_, helper.get_highlight_color(), 200);
}

void TextEntry::update_text(bool text_changed) {
  redraw();
  if (text_changed) {
    // A copy, so that a handler changing the buffer does not alter what the signal passes on.
    const std::string text = buffer_.get_text();
    // Must run before the signal and the validity test: NumberEntry updates its number here, and
    // its is_valid_value() reads that number.
    on_text_changed(text);
    signal_text_changed_.emit(text);
  }
  has_valid_value_ = is_valid_value();
  if (has_valid_value_) {
    // The cleared signal is sent once, and only after an error was reported; the error signal
    // repeats on each update while the value stays invalid.
    if (error_shown_) {
      error_shown_ = false;
      signal_error_cleared_.emit();
    }
  } else {
    report_validation_error();
  }
  update(true);
}

void TextEntry::report_validation_error() {
  error_shown_ = true;
  signal_validation_error_.emit();
}

}  // namespace Layers::Controls
