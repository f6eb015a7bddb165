/*
 * Shows a menu as a column of rows and keeps track of the selected one. All rows are painted onto
 * an off-screen surface, from which draw copies the part that fits; a change of selection or value
 * repaints just its own cells there. Movement is decided by engine_, while selectable_rows,
 * row_enabled and move_to describe the rows and carry out the move through set_selection.
 * build_surface computes the column widths, the enabled range and the surface together, so methods
 * that rely on them call ensure_surface first.
 */
#include "Menus/MenuSelector.h"

#include <algorithm>

#include "InterfaceHelper.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"

namespace Menus {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 0};
constexpr SDL_Color kGrey{125, 125, 125, 0};
constexpr SDL_Color kBlack{0, 0, 0, 0};
// What a row's value keeps free at the screen's right edge.
constexpr int kScreenMargin = 10;

std::string strip(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\n\r\f\v");
  // Tested up front, because substr throws when it starts at npos.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\n\r\f\v");
  return text.substr(first, last - first + 1);
}

// Pads with blanks to width characters; never truncates.
std::string pad(const std::string& text, int width) {
  const int chars = InterfaceHelper::count_chars(text);
  // A text of 3 characters padded to 5 gains 2 blanks. The comparison also keeps a negative count
  // from reaching the unsigned cast.
  return chars >= width ? text : text + std::string(static_cast<std::size_t>(width - chars), ' ');
}

void blit_at(SDL_Surface* source, SDL_Surface* target, int16_t x, int16_t y) {
  if (!source || !target) return;
  SDL_Rect dest{x, y, 0, 0};
  SDL_BlitSurface(source, nullptr, target, &dest);
}

SurfacePtr render(TTF_Font* font, const std::string& text, SDL_Color fg, SDL_Color bg) {
  // SDL_ttf treats text of zero width as an error, so an empty string gives null, which blit_at
  // skips.
  if (text.empty()) return nullptr;
  return SurfacePtr(TTF_RenderUTF8_Shaded(font, text.c_str(), fg, bg));
}

}  // namespace

MenuSelector::MenuSelector(std::string id, int16_t x, int16_t y, std::shared_ptr<Menu> menu,
                           int16_t max_height, uint8_t max_name_chars, uint8_t max_value_chars)
    : Layer(std::move(id)),
      menu_(std::move(menu)),
      x_(x),
      y_(y),
      max_name_chars_(max_name_chars),
      max_value_chars_(max_value_chars) {
  InterfaceHelper& helper = InterfaceHelper::get();
  font_ = helper.get_monospaced_font();
  font_height_ = helper.get_monospaced_font_height();
  spacing_ = helper.get_monospaced_font_item_spacing();
  visible_items_ = helper.get_monospaced_font_selector_visible_items(max_height);
  // Needs the font, its height and the spacing set above, as rows and columns are measured with
  // them.
  build_surface();

  auto items = menu_->get_items();
  for (int i = 0; i < items->size(); ++i) {
    if (auto field = std::dynamic_pointer_cast<Fields::MenuItemField>(items->get(i))) {
      // The slot remembers a row number and is connected once, for the fields present now. A field
      // put in by a later refresh has no slot, so its row is repainted through
      // update_selected_item_value.
      connections_.push_back(field->signal_changed().connect([this, i] {
        if (rows_surface_) paint_value(i);
      }));
    }
  }
  connections_.push_back(
      menu_->signal_refreshed().connect(sigc::mem_fun(*this, &MenuSelector::refresh)));
}

MenuSelector::~MenuSelector() {
  // The menu and its fields may outlive the selector.
  for (auto& connection : connections_) connection.disconnect();
}

std::string MenuSelector::get_menu_title() const { return menu_->get_title(); }

int MenuSelector::get_width() {
  ensure_surface();
  return width_;
}

int MenuSelector::get_height() {
  ensure_surface();
  return height_;
}

unsigned MenuSelector::get_item_count() const {
  return static_cast<unsigned>(menu_->get_items()->size());
}

std::shared_ptr<MenuItem> MenuSelector::item_at(int index) {
  auto items = menu_->get_items();
  // The index -1 stands for no selection and gives null, so selected_index_ can be passed in
  // unchecked.
  if (index < 0 || index >= items->size()) return nullptr;
  return items->get(index);
}

std::shared_ptr<MenuItem> MenuSelector::selected_item() { return item_at(selected_index_); }

void MenuSelector::ensure_surface() {
  if (!rows_surface_) build_surface();
}

// Goes over the items twice: the first pass measures the columns and the second paints, since the
// layout of each row depends on the longest name and value of them all.
void MenuSelector::build_surface() {
  InterfaceHelper& helper = InterfaceHelper::get();
  auto items = menu_->get_items();
  const int count = items->size();
  height_ = count * row_height() + 2 * spacing_;

  int longest = 0;
  int value_need = 0;
  has_fields_ = false;
  for (int i = 0; i < count; ++i) {
    const auto& item = items->get(i);
    longest = std::max(longest, InterfaceHelper::count_chars(item->get_name()));
    auto field = std::dynamic_pointer_cast<Fields::MenuItemField>(item);
    if (!field) continue;
    has_fields_ = true;
    // One -1 settles the matter: later fields are not asked, and the column gets the full
    // max_value_chars_.
    if (value_need == -1) continue;
    const int need = field->get_minimum_menu_value_text_length();
    value_need = need == -1 ? -1 : std::max(value_need, need);
  }
  // One character to spare: fields that need 4 and 7 give 8, which a max_value_chars_ of 6 then
  // cuts to 6.
  if (value_need > 0) value_need += 1;
  value_need = std::min(value_need, 255);
  // A column is at least one character wide, so no surface is ever made empty.
  name_chars_ =
      static_cast<uint8_t>(std::max(1, std::min<int>(std::min(longest, 255), max_name_chars_)));
  const int value_chars =
      value_need == -1 ? max_value_chars_ : std::min<int>(value_need, max_value_chars_);
  value_chars_ = static_cast<uint8_t>(std::max(1, value_chars));

  // The 3 is the " : " between the columns. With 10 name characters the value starts at column 13,
  // both in the full row painted below and when paint_value repaints it alone.
  value_x_ = helper.get_monospaced_font_width(name_chars_ + 3);
  // Without fields there is no value column, just room for the " >" of a submenu row.
  width_ = has_fields_ ? value_x_ + helper.get_monospaced_font_width(value_chars_)
                       : helper.get_monospaced_font_width(name_chars_ + 2);

  const int name_width = helper.get_monospaced_font_width(name_chars_);
  name_background_ = InterfaceHelper::get_blank_surface(name_width, font_height_, 0);
  selected_name_background_ = helper.get_blank_surface_color(name_width, font_height_, kWhite);
  value_background_ = InterfaceHelper::get_blank_surface(
      helper.get_monospaced_font_width(value_chars_), font_height_, 0);
  rows_surface_ = InterfaceHelper::get_blank_surface(std::max(1, width_), std::max(1, height_), 0);
  // The fresh surface has no row painted as selected, whatever selected_index_ says.
  highlighted_ = false;

  // For rows that are disabled, enabled, disabled, enabled this ends as first 1, last 3, count 2;
  // both ends stay -1 when none is enabled.
  first_enabled_ = -1;
  last_enabled_ = -1;
  enabled_count_ = 0;
  for (int i = 0; i < count; ++i) {
    const auto& item = items->get(i);
    const bool enabled = item->get_enabled();
    if (enabled) {
      if (first_enabled_ == -1) first_enabled_ = i;
      last_enabled_ = i;
      ++enabled_count_;
    }
    const SDL_Color color = enabled ? kWhite : kGrey;
    // A blank name is drawn as one space, so that render has something to work with.
    std::string label = strip(item->get_name()).empty() ? " " : item->get_name();
    std::string row;
    auto field = std::dynamic_pointer_cast<Fields::MenuItemField>(item);
    // The name is padded so that the marks of all submenu rows line up.
    if (item->is_menu_item()) {
      row = pad(label, name_chars_) + " >";
    } else if (field) {
      row = pad(label, name_chars_) + " : " + shown_value(*field);
    } else {
      row = label;
    }
    SurfacePtr rendered = render(font_, row, color, kBlack);
    blit_at(rendered.get(), rows_surface_.get(), 0, static_cast<int16_t>(i * row_height()));
  }
}

// Repaints one name cell in place, leaving the value beside it alone. The background goes down
// first because the label covers only its own width, and the old colour would otherwise remain to
// its right. A disabled row keeps grey text in both states.
void MenuSelector::paint_name(int index, bool selected) {
  auto item = item_at(index);
  if (!item || !rows_surface_) return;
  const auto y = static_cast<int16_t>(index * row_height());
  const bool enabled = item->get_enabled();
  const std::string label = strip(item->get_name()).empty() ? " " : item->get_name();
  if (selected) {
    blit_at(selected_name_background_.get(), rows_surface_.get(), 0, y);
    SurfacePtr rendered = render(font_, label, enabled ? kBlack : kGrey, kWhite);
    blit_at(rendered.get(), rows_surface_.get(), 0, y);
  } else {
    blit_at(name_background_.get(), rows_surface_.get(), 0, y);
    SurfacePtr rendered = render(font_, label, enabled ? kWhite : kGrey, kBlack);
    blit_at(rendered.get(), rows_surface_.get(), 0, y);
  }
}

void MenuSelector::paint_value(int index) {
  auto field = std::dynamic_pointer_cast<Fields::MenuItemField>(item_at(index));
  if (!field || !rows_surface_) return;
  const auto y = static_cast<int16_t>(index * row_height());
  // Wiped first, since the old value may be wider than the new one.
  blit_at(value_background_.get(), rows_surface_.get(), value_x_, y);
  // A field may draw its value itself; when it returns null, its text is shown instead.
  if (SurfacePtr rendering{field->get_value_rendering(font_)}) {
    blit_at(rendering.get(), rows_surface_.get(), value_x_, y);
    return;
  }
  SurfacePtr rendered =
      render(font_, shown_value(*field), field->get_enabled() ? kWhite : kGrey, kBlack);
  blit_at(rendered.get(), rows_surface_.get(), value_x_, y);
}

std::string MenuSelector::shown_value(const Fields::MenuItemField& field) const {
  InterfaceHelper& helper = InterfaceHelper::get();
  int width = helper.get_monospaced_font_width(value_chars_);
  // Long names push the value column past the screen's right edge; the value stops short of it.
  const int to_edge = helper.get_screen_width() - kScreenMargin - x_ - value_x_;
  // With a screen 640 wide, x_ at 10 and value_x_ at 400, 220 pixels are left. A column that
  // starts beyond the margin leaves nothing, and then the plain column width is used.
  if (to_edge > 0) width = std::min(width, to_edge);
  return InterfaceHelper::shorten_to_width(font_, field.get_value_text(), width);
}

// Expects a valid row. It paints only the off-screen surface, so a caller that wants the change
// shown calls update afterwards. The signal goes out once selected_index_ is set, so listeners
// already read the new row.
void MenuSelector::set_selection(int index) {
  ensure_surface();
  // While the highlight is hidden, the old row is already painted plain.
  if (highlighted_ && selected_index_ >= 0) paint_name(selected_index_, false);
  paint_name(index, true);
  highlighted_ = true;
  selected_index_ = index;
  signal_selected_index_changed_.emit();
  engine_.forget_ends();
}

// The old row is not needed, because set_selection still finds it in selected_index_.
bool MenuSelector::move_to(int row, int /*old*/) {
  set_selection(row);
  return true;
}

bool MenuSelector::row_enabled(int row) {
  auto item = item_at(row);
  return item && item->get_enabled();
}

Lists::ListEngine::Range MenuSelector::selectable_rows() {
  // An empty range, its end before its start. A range that is not empty can still contain disabled
  // rows, which row_enabled tells apart.
  if (enabled_count_ == 0) return {0, -1};
  return {first_enabled_, last_enabled_};
}

bool MenuSelector::select_from(int index) {
  ensure_surface();
  return engine_.select(index);
}

bool MenuSelector::select_item(unsigned index, bool flip) {
  // The cap keeps a very large unsigned index from turning negative in the cast to int.
  if (!select_from(static_cast<int>(std::min<unsigned>(index, 1u << 30)))) return false;
  update(flip);
  return true;
}

// The off-screen surface changes, but the screen shows it only at the next draw.
bool MenuSelector::select_item_no_update(unsigned index) {
  return select_from(static_cast<int>(std::min<unsigned>(index, 1u << 30)));
}

bool MenuSelector::select_next(bool flip) {
  ensure_surface();
  // A step needs a row to start from. select_first and select_last do not, so they work with
  // nothing selected too.
  if (selected_index_ < 0 || !engine_.select_next()) return false;
  update(flip);
  return true;
}

bool MenuSelector::select_previous(bool flip) {
  ensure_surface();
  if (selected_index_ < 0 || !engine_.select_previous()) return false;
  update(flip);
  return true;
}

bool MenuSelector::select_first(bool flip) {
  ensure_surface();
  if (!engine_.select_first()) return false;
  update(flip);
  return true;
}

bool MenuSelector::select_last(bool flip) {
  ensure_surface();
  if (!engine_.select_last()) return false;
  update(flip);
  return true;
}

bool MenuSelector::select_item_starting_with(const std::string& text) {
  ensure_surface();
  // Both sides are casefolded and the name is stripped, so "s" matches a row named " Save".
  const std::string prefix = Lists::casefold(text);
  const int index = engine_.find_after_selection(
      [&](int i) { return Lists::casefold(strip(item_at(i)->get_name())).starts_with(prefix); },
      true);
  if (index < 0 || !engine_.select(index)) return false;
  update(true);
  return true;
}

void MenuSelector::show_selection(bool flip) {
  if (selected_index_ < 0) return;
  ensure_surface();
  paint_name(selected_index_, true);
  // highlighted_ records how the row is painted, which tells set_selection whether it must repaint
  // the old one.
  highlighted_ = true;
  update(flip);
}

void MenuSelector::hide_selection(bool flip) {
  if (selected_index_ < 0) return;
  ensure_surface();
  paint_name(selected_index_, false);
  highlighted_ = false;
  update(flip);
}

void MenuSelector::update_selected_item_value() {
  if (selected_index_ < 0) return;
  ensure_surface();
  paint_value(selected_index_);
  // Redraws without a flip, which is left to the caller.
  update(false);
}

int MenuSelector::window_top(int selected, int visible, int count) {
  return Lists::ListEngine::window(selected, visible, count).first;
}

std::optional<SDL_Rect> MenuSelector::get_selected_item_value_entry_rect() {
  if (!std::dynamic_pointer_cast<Fields::MenuItemField>(selected_item())) return std::nullopt;
  ensure_surface();
  const int top = window_top(selected_index_, visible_items_, static_cast<int>(get_item_count()));
  SDL_Rect rect;
  rect.x = static_cast<Sint16>(x_ + value_x_ - 4);
  // The row is counted from the top of the visible window: with row 5 at the top and row 7
  // selected, the entry lies two row heights down, less 5 pixels.
  rect.y = static_cast<Sint16>(y_ + (selected_index_ - top) * row_height() - 5);
  rect.w = static_cast<Uint16>(value_background_->w);
  rect.h = static_cast<Uint16>(font_height_);
  return rect;
}

void MenuSelector::refresh(unsigned index) {
  // Rebuilt before anything is selected, as the enabled range and the row positions must match the
  // menu's new items.
  rows_surface_.reset();
  build_surface();
  // Past the last enabled item the last one is taken; with none enabled nothing is selected.
  if (!select_from(static_cast<int>(std::min<unsigned>(index, 1u << 30)))) {
    if (last_enabled_ >= 0) {
      set_selection(last_enabled_);
    } else {
      selected_index_ = -1;
      // Sent here as well, so listeners learn that the old row is gone.
      signal_selected_index_changed_.emit();
    }
  }
  signal_refreshed_.emit();
}

void MenuSelector::draw() {
  ensure_surface();
  const int count = static_cast<int>(get_item_count());
  if (count == 0) return;
  // With nothing selected, the window is worked out as if row 0 were.
  const int top = window_top(std::max(selected_index_, 0), visible_items_, count);
  // Both ends are inclusive: 4 rows with room for 10 give min(9, 3) = 3, so 4 rows are copied.
  const int bottom = std::min(top + visible_items_ - 1, count - 1);
  SDL_Rect source{0, static_cast<Sint16>(top * row_height()), static_cast<Uint16>(width_),
                  static_cast<Uint16>((bottom - top + 1) * row_height())};
  blit_surface(rows_surface_.get(), &source, SDL_Rect{x_, y_, 0, 0});
}

// True means that the key was a jump character, even if no row matched, so the caller does not
// pass it on to the item.
bool MenuSelector::select_for_character(uint16_t unicode) {
  const char character = Lists::jump_character(unicode);
  if (!character) return false;
  select_item_starting_with(std::string(1, character));
  return true;
}

// True means that the action is a move, even if the selection stayed where it was.
bool MenuSelector::move_for(Keys::MenuAction action) {
  using Keys::MenuAction;
  switch (action) {
    case MenuAction::PREVIOUS:
      select_previous(true);
      return true;
    case MenuAction::NEXT:
      select_next(true);
      return true;
    case MenuAction::FIRST:
      select_first(true);
      return true;
    case MenuAction::LAST:
      select_last(true);
      return true;
    default:
      return false;
  }
}

}  // namespace Menus
