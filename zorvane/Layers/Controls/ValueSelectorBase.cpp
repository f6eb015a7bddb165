/*
 * Shows a modal pop-up list in which keys move one highlighted row, and returns that row's index.
 * The first ensure_selection() fits the geometry and renders the items into one tall surface;
 * after that a move repaints just the old and the new row, and draw() copies the visible slice to
 * the screen. The static helpers hold the arithmetic and the key rules without touching a surface.
 * Item names and the item count come from the subclass through virtual calls.
 */
#include "Layers/Controls/ValueSelectorBase.h"

#include <glib.h>

#include <algorithm>

#include "InterfaceHelper.h"
#include "Lists/ListEngine.h"

namespace Layers::Controls {

namespace {

// A list of count rows with one selected, for asking the list engine where a key moves it.
class Probe : public Lists::ListEngine::Host {
 public:
  Probe(unsigned count, unsigned selected)
      : count_(static_cast<int>(count)), selected_(static_cast<int>(selected)) {}
  int row_count() override { return count_; }
  int selected_row() override { return selected_; }
  // Records the engine's move, so that navigate() can read it back through selected_row(); nothing
  // is drawn here.
  bool move_to(int row, int /*old*/) override {
    selected_ = row;
    return true;
  }

 private:
  int count_;
  int selected_;
};

}  // namespace

int16_t ValueSelectorBase::place_y(int16_t y, int popup_height, int row_height, int screen_height) {
  // Without this test a row height of 0 would keep the loop below running forever. With y 400, a
  // pop-up of 100, rows of 20 and a screen of 480, the bottom at 500 is too low and one step gives
  // 380.
  if (row_height <= 0) return y;
  int top = y;
  while (top + popup_height > screen_height) top -= row_height;
  return static_cast<int16_t>(top);
}

int ValueSelectorBase::visible_rows(int screen_height, int row_height, unsigned count) {
  // On a screen of 480 with rows of 20, half the screen holds 12 rows: 5 items give 5, 30 items
  // give 12 and no items still give 1.
  const int half_screen = row_height > 0 ? (screen_height / 2) / row_height : 1;
  const int rows = std::min(half_screen, static_cast<int>(count));
  return std::max(rows, 1);
}

ValueSelectorBase::Window ValueSelectorBase::visible_window(int selected, int visible, int count) {
  const auto window = Lists::ListEngine::window(selected, visible, count);
  return {window.first, window.last};
}

int ValueSelectorBase::fit_characters(int max_characters, int longest_name) {
  return std::max(std::min(max_characters, longest_name), 1);
}

std::optional<unsigned> ValueSelectorBase::navigate(SDLKey key, unsigned selected, unsigned count,
                                                    int visible) {
  return navigate(Keys::list_action(key, KMOD_NONE), selected, count, visible);
}

std::optional<unsigned> ValueSelectorBase::navigate(Keys::ListAction action, unsigned selected,
                                                    unsigned count, int visible) {
  using Keys::ListAction;
  if (count == 0) return std::nullopt;
  // The engine moves the probe and not this selector, so the caller decides whether to apply the
  // result.
  Probe probe(count, selected);
  // A move that stops at an end leaves the selection where it is.
  Lists::ListEngine engine(probe, {.wrap = true});
  switch (action) {
    case ListAction::PREVIOUS:
      engine.select_previous();
      break;
    case ListAction::NEXT:
      engine.select_next();
      break;
    case ListAction::PREVIOUS_PAGE:
      engine.select_previous_page(visible);
      break;
    case ListAction::NEXT_PAGE:
      engine.select_next_page(visible);
      break;
    case ListAction::FIRST:
      engine.select_first();
      break;
    case ListAction::LAST:
      engine.select_last();
      break;
    default:
      // Other actions are reported as no move. A move that ends on the same row is different: it
      // returns that row.
      return std::nullopt;
  }
  return static_cast<unsigned>(probe.selected_row());
}

std::optional<unsigned> ValueSelectorBase::find_by_character(
    char typed, unsigned selected, unsigned count,
    const std::function<std::string(unsigned)>& name_of) {
  // Both sides are case-folded, so a typed "g" finds "Game" and a typed "G" finds "gpSP".
  const std::string prefix = Lists::casefold(std::string(1, typed));
  const int found = Lists::ListEngine::find_after(
      static_cast<int>(selected), {0, static_cast<int>(count) - 1}, false, [&](int i) {
        return Lists::casefold(name_of(static_cast<unsigned>(i))).starts_with(prefix);
      });
  // A negative row means no match and must be caught before the cast, which would turn it into a
  // huge index.
  if (found < 0) return std::nullopt;
  return static_cast<unsigned>(found);
}

std::string ValueSelectorBase::cut_to_characters(const std::string& text, int characters) {
  if (InterfaceHelper::count_chars(text) <= characters) return text;
  // Bytes and characters differ in UTF-8: cutting "épi" to 2 characters keeps 3 bytes. The length
  // test above ensures that the offset lies within the text.
  const gchar* end = g_utf8_offset_to_pointer(text.c_str(), characters);
  return text.substr(0, static_cast<std::size_t>(end - text.c_str()));
}

ValueSelectorBase::ValueSelectorBase(std::string id, int16_t x, int16_t y, int16_t max_width)
    : Layer(std::move(id)), x_(x), y_(y) {
  InterfaceHelper& helper = InterfaceHelper::get();
  font_ = helper.get_monospaced_font();
  font_height_ = helper.get_monospaced_font_height();
  item_spacing_ = helper.get_monospaced_font_item_spacing();
  row_height_ = font_height_ + item_spacing_;
  const int character_width = helper.get_monospaced_font_width(1);
  // The 8 pixels are the ones render() adds to the text width: a width of 108 with characters of
  // 10 leaves room for 10 of them. Too narrow a width still gives one character.
  max_characters_ = std::max(character_width > 0 ? (max_width - 8) / character_width : 1, 1);
}

ValueSelectorBase::~ValueSelectorBase() = default;

// Meant for the subclass constructor, once its items exist: while the base is being built,
// get_item_count() is still pure virtual.
void ValueSelectorBase::init_selection(unsigned selected_index) {
  if (selected_index < get_item_count()) {
    selected_index_ = selected_index;
    initial_index_ = selected_index;
  }
}

void ValueSelectorBase::clamp_selection() {
  // The empty list is handled apart because 0 - 1 would wrap. A list cut from 5 items to 3 moves
  // index 4 to 2.
  const unsigned last = get_item_count() == 0 ? 0 : get_item_count() - 1;
  selected_index_ = std::min(selected_index_, last);
  initial_index_ = std::min(initial_index_, last);
}

void ValueSelectorBase::require_items(const char* prefix) const {
  if (get_item_count() == 0)
    g_error("%sValueSelector '%s' has no items.", prefix, get_id().c_str());
}

std::string ValueSelectorBase::selected_item_name() const {
  require_items("ValueSelectorBase:81: ");
  return get_item_name(selected_index_);
}

void ValueSelectorBase::set_selected_index(unsigned index) {
  // This must come first: without items, count - 1 would wrap to the largest unsigned and let any
  // index through. g_error ends the program.
  require_items("ValueSelectorBase:66: ");
  selected_index_ = std::min(index, get_item_count() - 1);
}

void ValueSelectorBase::ensure_selection() {
  const unsigned count = get_item_count();
  if (count < 2 && !can_select_single_item_) {
    g_error(
        "ValueSelectorBase:118: ValueSelector '%s' has too few items (%d). At least two are "
        "required for selection to make sense.",
        get_id().c_str(), static_cast<int>(count));
  }
  // Reached when a single item is allowed, since that flag also lets an empty list past the test
  // above.
  if (count == 0) g_error("ValueSelectorBase:120: Value selector has no values.");
  if (!list_surface_) render();
  // render() paints the rows as unselected, so the current one gets its highlight here.
  update_item_name(selected_index_, true);
}

void ValueSelectorBase::render() {
  InterfaceHelper& helper = InterfaceHelper::get();
  const unsigned count = get_item_count();
  list_height_ = 2 * item_spacing_ + static_cast<int>(count) * row_height_;

  int longest = 0;
  for (unsigned i = 0; i < count; ++i) {
    longest = std::max(longest, InterfaceHelper::count_chars(get_item_name(i)));
  }
  // Narrows the constructor's limit to the longest name and must precede the widths computed from
  // it: a limit of 20 and a longest name of 7 give 7.
  max_characters_ = fit_characters(max_characters_, longest);
  text_width_ = helper.get_monospaced_font_width(max_characters_);
  popup_width_ = text_width_ + 8;

  row_background_ =
      helper.get_blank_surface_color(text_width_, font_height_, helper.get_black_color());
  selected_row_background_ =
      helper.get_blank_surface_color(text_width_, font_height_, helper.get_white_color());

  // The order matters: the row count gives the pop-up height, and that height decides how far the
  // top moves up. The list surface below is as high as all rows together, not just the visible
  // ones.
  visible_rows_ = visible_rows(helper.get_screen_height(), row_height_, count);
  popup_height_ = 2 * item_spacing_ + visible_rows_ * row_height_;
  y_ = place_y(y_, popup_height_, row_height_, helper.get_screen_height());

  list_surface_ =
      helper.get_blank_surface_color(popup_width_, list_height_, helper.get_black_color());
  for (unsigned i = 0; i < count; ++i) update_item_name(i, false);
}

void ValueSelectorBase::update_item_name(unsigned index, bool selected) {
  if (!list_surface_ || index >= get_item_count()) return;
  InterfaceHelper& helper = InterfaceHelper::get();
  SDL_Rect at{0, static_cast<Sint16>(static_cast<int>(index) * row_height_), 0, 0};
  SDL_Surface* background = selected ? selected_row_background_.get() : row_background_.get();
  // The background goes first, so that nothing of the row's former look remains beside a short
  // name.
  SDL_BlitSurface(background, nullptr, list_surface_.get(), &at);
  const std::string name = cut_to_characters(get_item_name(index), max_characters_);
  // An empty name has no rendering: the row stays its bare background.
  if (name.empty()) return;
  const SDL_Color foreground = selected ? helper.get_black_color() : helper.get_white_color();
  const SDL_Color back = selected ? helper.get_white_color() : helper.get_black_color();
  SurfacePtr rendered(TTF_RenderUTF8_Shaded(font_, name.c_str(), foreground, back));
  if (!rendered) return;
  // SDL_BlitSurface writes the clipped rectangle back into its target argument, so the position is
  // set again for the second blit.
  at = SDL_Rect{0, static_cast<Sint16>(static_cast<int>(index) * row_height_), 0, 0};
  SDL_BlitSurface(rendered.get(), nullptr, list_surface_.get(), &at);
}

void ValueSelectorBase::draw() {
  if (!list_surface_) return;
  const Window window = visible_window(static_cast<int>(selected_index_), visible_rows_,
                                       static_cast<int>(get_item_count()));
  const int shown = window.last - window.first + 1;
  // Rows 3 to 7 at a height of 20 give a slice that starts at 60 and is 100 high.
  SDL_Rect source{0, static_cast<Sint16>(window.first * row_height_),
                  static_cast<Uint16>(popup_width_), static_cast<Uint16>(shown * row_height_)};
  blit_surface(list_surface_.get(), &source,
               SDL_Rect{static_cast<Sint16>(x_ + 4), static_cast<Sint16>(y_ + 5), 0, 0});
  draw_rectangle_outline(x_, y_, static_cast<int16_t>(popup_width_),
                         static_cast<int16_t>(shown * row_height_ + 5),
                         InterfaceHelper::get().get_white_color(), 255);
}

void ValueSelectorBase::select_item(unsigned index) {
  if (index == selected_index_ || index >= get_item_count()) return;
  // Both rows are repainted before selected_index_ changes, because it still names the row that
  // loses the highlight.
  update_item_name(selected_index_, false);
  update_item_name(index, true);
  selected_index_ = index;
  update(true);
}

unsigned ValueSelectorBase::run(uint8_t backdrop_alpha, uint32_t backdrop_rgb) {
  ensure_selection();
  InterfaceHelper& helper = InterfaceHelper::get();
  helper.push_layer(shared_from_this(), backdrop_alpha, backdrop_rgb);
  // Holds the call until the user accepts or cancels. The index is read only afterwards, so a
  // cancel hands back the value that on_cancel() restored.
  process_events();
  helper.pop_layer();
  return selected_index_;
}

void ValueSelectorBase::on_cancel() {
  // Goes back to the index given at construction, even if set_selected_index() chose another one
  // since.
  selected_index_ = initial_index_;
  was_canceled_ = true;
  EventHandler::on_cancel();
}

unsigned ValueSelectorBase::run_no_push() {
  ensure_selection();
  process_events();
  return selected_index_;
}

void ValueSelectorBase::on_keydown_event(const SDL_KeyboardEvent& event) {
  // A jump character is used up here even when no name matches, so it is not looked up as an
  // action as well.
  if (const char typed = Lists::jump_character(event.keysym.unicode)) {
    const auto found = find_by_character(typed, selected_index_, get_item_count(),
                                         [this](unsigned i) { return get_item_name(i); });
    if (found) select_item(*found);
    return;
  }
  const Keys::ListAction action = Keys::list_action(event.keysym.sym, event.keysym.mod);
  if (take_answer(Keys::answer_of(action))) return;
  const auto target = navigate(action, selected_index_, get_item_count(), visible_rows_);
  if (target) select_item(*target);
}

}  // namespace Layers::Controls
