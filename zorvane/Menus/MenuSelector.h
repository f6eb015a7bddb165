#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Keys/KeyTable.h"
#include "Layers/Layer.h"
#include "Lists/ListEngine.h"
#include "SdlHandles.h"

namespace Menus {

class Menu;
class MenuItem;
namespace Fields {
class MenuItemField;
}

// The rows of one menu: name and value cells rendered once onto an off-screen surface, a
// selection with wrapping, first/last toggles and type-to-select, and a window of visible rows
// kept centred on the selection. Disabled rows are never selected.
class MenuSelector : public Layers::Layer, private Lists::ListEngine::Host {
 public:
  MenuSelector(std::string id, int16_t x, int16_t y, std::shared_ptr<Menu> menu, int16_t max_height,
               uint8_t max_name_chars, uint8_t max_value_chars);
  ~MenuSelector() override;

  const std::shared_ptr<Menu>& get_menu() const { return menu_; }
  std::string get_menu_title() const;
  int get_width();
  int get_height();
  unsigned get_item_count() const;
  int16_t get_xpos() const { return x_; }
  void set_xpos(int16_t x) { x_ = x; }
  int16_t get_ypos() const { return y_; }
  void set_ypos(int16_t y) { y_ = y; }
  bool get_wrap_selector() const { return engine_.get_settings().wrap; }
  void set_wrap_selector(bool wrap) { engine_.set_wrap(wrap); }
  // -1 when a refresh left nothing to select.
  int get_selected_index() const { return selected_index_; }
  int get_visible_items() const { return visible_items_; }
  uint8_t get_name_chars() const { return name_chars_; }
  uint8_t get_value_chars() const { return value_chars_; }

  // Null when nothing is selected.
  std::shared_ptr<MenuItem> selected_item();

  bool select_first(bool flip = true);
  bool select_last(bool flip = true);
  bool select_next(bool flip = true);
  bool select_previous(bool flip = true);
  bool select_item(unsigned index, bool flip = true);
  bool select_item_no_update(unsigned index);
  bool select_item_starting_with(const std::string& text);
  // The keys every menu screen shares. A typed ASCII letter or digit selects the next item
  // starting with it; true when the character was one.
  bool select_for_character(uint16_t unicode);
  // The move actions move (with a flip); true when the action was one of them.
  bool move_for(Keys::MenuAction action);
  void show_selection(bool flip = true);
  void hide_selection(bool flip = true);
  // Repaints the selected value cell and redraws without a flip.
  void update_selected_item_value();
  // The screen rectangle of the selected field's value cell.
  std::optional<SDL_Rect> get_selected_item_value_entry_rect();
  void refresh(unsigned index);

  // The first row of the visible window for a selection.
  static int window_top(int selected, int visible, int count);

  void draw() override;

  sigc::signal<void()>& signal_refreshed() { return signal_refreshed_; }
  sigc::signal<void()>& signal_selected_index_changed() { return signal_selected_index_changed_; }

 private:
  void ensure_surface();
  void build_surface();
  int row_height() const { return font_height_ + spacing_; }
  void paint_name(int index, bool selected);
  void paint_value(int index);
  // The field's value text as it fits in the value cell.
  std::string shown_value(const Fields::MenuItemField& field) const;
  // The selection step shared by every way of selecting.
  bool select_from(int index);
  void set_selection(int index);
  int row_count() override { return static_cast<int>(get_item_count()); }
  int selected_row() override { return selected_index_; }
  bool move_to(int row, int old) override;
  bool row_enabled(int row) override;
  Lists::ListEngine::Range selectable_rows() override;
  std::shared_ptr<MenuItem> item_at(int index);

  std::shared_ptr<Menu> menu_;
  int16_t x_;
  int16_t y_;
  uint8_t max_name_chars_;
  uint8_t max_value_chars_;
  TTF_Font* font_;
  int16_t font_height_;
  int16_t spacing_;
  int visible_items_;
  SurfacePtr rows_surface_;
  SurfacePtr name_background_;
  SurfacePtr selected_name_background_;
  SurfacePtr value_background_;
  int height_ = 0;
  int width_ = 0;
  uint8_t name_chars_ = 0;
  uint8_t value_chars_ = 0;
  int16_t value_x_ = 0;
  bool has_fields_ = false;
  int first_enabled_ = -1;
  int last_enabled_ = -1;
  int enabled_count_ = 0;
  Lists::ListEngine engine_{*this, {.wrap = true, .remember_ends = true, .skip_disabled = true}};
  int selected_index_ = 0;
  bool highlighted_ = false;

  std::vector<sigc::connection> connections_;
  sigc::signal<void()> signal_refreshed_;
  sigc::signal<void()> signal_selected_index_changed_;
};

}  // namespace Menus
