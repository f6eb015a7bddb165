#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/Chooser/ChooserSelectorItem.h"
#include "Layers/Layer.h"
#include "Lists/ListEngine.h"
#include "SdlHandles.h"

namespace Layers::Controls::Chooser {

// The list of one folder or category of a chooser. Its items are built on first use (".." first
// below the root, then the choose item when there is one, then the subclass's items); all rows
// are rendered once onto one surface and a window around the selection is shown.
class ChooserSelector : public Layer, private Lists::ListEngine::Host {
 public:
  using Item = ChooserSelectorItem;
  using ItemList = std::vector<std::shared_ptr<Item>>;

  // The drawn window of rows: first and last index shown.
  struct Window {
    int top = 0;
    int bottom = -1;
  };
  static Window window_for(int selected, int visible_rows, int item_count);
  // The (count + 1)-th name from index 1 on that starts with text, within one unbroken run of
  // such names; -1 when the run is shorter or there is none.
  static int find_starting_with(const std::vector<std::string>& names, const std::string& text,
                                int count);

  int16_t get_xpos() const { return xpos_; }
  int16_t get_ypos() const { return ypos_; }
  int get_height();
  int get_width();
  unsigned get_item_count();
  bool get_wrap_selector() const { return engine_.get_settings().wrap; }
  void set_wrap_selector(bool wrap) { engine_.set_wrap(wrap); }
  unsigned get_selected_index() const { return static_cast<unsigned>(selected_index_); }
  bool get_is_root() const { return is_root_; }
  bool get_is_choose_item_selected() const;
  bool get_is_go_back_item_selected() const;
  bool get_is_folder_selected();
  int get_visible_rows() const { return visible_rows_; }
  const ItemList& get_items();

  // The shown name: the choose text for the choose item.
  std::string get_item_name(int index);
  int get_index_of_item_named(const std::string& name);

  bool select_item(int index);
  bool select_item_named(const std::string& name);
  bool select_first();
  bool select_last();
  bool select_next();
  bool select_previous();
  bool select_next_page();
  bool select_previous_page();
  bool select_item_starting_with(const std::string& text, int count);

  std::string selected_item();
  std::string selected_item_id();
  std::optional<std::string> selected_item_secondary_id();
  // Beside the selected row, when that item has more than one secondary id. False when the user
  // left that pop-up without picking.
  bool choose_selected_item_secondary_id(uint8_t alpha);

  static std::shared_ptr<Item> create_folder_item(std::string name);
  static std::shared_ptr<Item> create_file_item(std::string name, std::optional<std::string> id);

  void draw() override;

  sigc::signal<void()>& signal_scanning() { return signal_scanning_; }
  sigc::signal<void()>& signal_scanned() { return signal_scanned_; }

 protected:
  ChooserSelector(std::string id, int16_t xpos, int16_t ypos, int16_t max_height, bool is_root,
                  std::optional<std::string> choose_text);

  virtual void populate_items(ItemList& items) = 0;
  virtual std::optional<std::string> get_initial_selected_item_name() { return std::nullopt; }
  virtual void scanning() {}
  virtual void scanned() {}

 private:
  void ensure_items();
  void ensure_surface();
  void update_item(int index, bool selected);
  int row_height() const { return font_height_ + spacing_; }
  int row_count() override { return static_cast<int>(get_item_count()); }
  int selected_row() override { return selected_index_; }
  bool move_to(int row, int old) override;

  int16_t xpos_;
  int16_t ypos_;
  TTF_Font* font_;
  int16_t font_height_;
  int spacing_;
  int visible_rows_;
  int height_ = 0;
  int width_ = 0;
  int name_length_ = 0;
  SurfacePtr surface_;
  SurfacePtr row_background_;
  SurfacePtr selected_row_background_;
  std::optional<ItemList> items_;
  std::optional<std::string> choose_text_;
  Lists::ListEngine engine_{*this, {.wrap = true, .remember_ends = true}};
  int selected_index_ = 0;
  bool is_root_;
  sigc::signal<void()> signal_scanning_;
  sigc::signal<void()> signal_scanned_;
};

}  // namespace Layers::Controls::Chooser
