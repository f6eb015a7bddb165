#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "EventHandler.h"
#include "Keys/KeyTable.h"
#include "Layers/Layer.h"
#include "SdlHandles.h"

namespace Layers::Controls {

// The modal pop-up list from which the user picks one of a few values. It holds the whole
// behaviour over item names; the subclasses own the items themselves. The caller places it, runs
// it and gets the chosen index back, or the starting index after a cancel.
class ValueSelectorBase : public Layer, public EventHandler {
 public:
  // Rows first to last of the list that are shown.
  struct Window {
    int first;
    int last;
    bool operator==(const Window&) const = default;
  };

  // The pop-up's top when its bottom would fall below the screen: moved up by whole rows.
  static int16_t place_y(int16_t y, int popup_height, int row_height, int screen_height);
  // Half a screen of rows, at most count and at least one.
  static int visible_rows(int screen_height, int row_height, unsigned count);
  // The window keeps the selection in its middle where it can and never runs past either end.
  static Window visible_window(int selected, int visible, int count);
  // Characters shown per row: the longest name, within max_characters, at least one.
  static int fit_characters(int max_characters, int longest_name);
  // Where a navigation key moves the selection; nullopt for keys that do not move it.
  static std::optional<unsigned> navigate(SDLKey key, unsigned selected, unsigned count,
                                          int visible);
  // The same for the action a key asked for.
  static std::optional<unsigned> navigate(Keys::ListAction action, unsigned selected,
                                          unsigned count, int visible);
  // The next item after selected (wrapping, never selected itself) whose name starts with the
  // letter or digit, caselessly; nullopt when none does.
  static std::optional<unsigned> find_by_character(
      char typed, unsigned selected, unsigned count,
      const std::function<std::string(unsigned)>& name_of);
  // The first characters of a UTF-8 text.
  static std::string cut_to_characters(const std::string& text, int characters);

  ~ValueSelectorBase() override;

  virtual unsigned get_item_count() const = 0;
  virtual std::string get_item_name(unsigned index) const = 0;

  std::string selected_item_name() const;
  unsigned get_selected_index() const { return selected_index_; }
  // Clamped to the last item; neither redraws a rendered list nor changes the initial index.
  void set_selected_index(unsigned index);
  bool get_was_canceled() const { return was_canceled_; }
  bool get_can_select_single_item() const { return can_select_single_item_; }
  void set_can_select_single_item(bool flag) { can_select_single_item_ = flag; }

  int16_t get_x() const { return x_; }
  int16_t get_y() const { return y_; }
  int get_max_characters() const { return max_characters_; }
  int get_popup_width() const { return popup_width_; }
  int get_popup_height() const { return popup_height_; }
  int get_visible_rows() const { return visible_rows_; }
  int get_row_height() const { return row_height_; }

  // Renders the list on first use; later calls only highlight the selected row again.
  void ensure_selection();
  // Shown over a backdrop until accepted or cancelled; the selected index then.
  unsigned run(uint8_t backdrop_alpha = 128, uint32_t backdrop_rgb = 0);
  // For callers that placed the selector in a layer of their own.
  unsigned run_no_push();

  void clear() override {}
  void draw() override;
  void on_keydown_event(const SDL_KeyboardEvent& event) override;

 protected:
  ValueSelectorBase(std::string id, int16_t x, int16_t y, int16_t max_width);

  // The constructor's index, taken when it lies within the items (both stay 0 otherwise).
  void init_selection(unsigned selected_index);
  // Keeps the selected and initial indexes within a list that was replaced.
  void clamp_selection();
  // Fatal, with the caller's message prefix, when there are no items.
  void require_items(const char* prefix) const;

 private:
  // Escape hands back the starting row.
  void on_cancel() override;
  void render();
  void update_item_name(unsigned index, bool selected);
  void select_item(unsigned index);

  int16_t x_;
  int16_t y_;
  TTF_Font* font_;
  int16_t font_height_;
  int16_t item_spacing_;
  int row_height_;
  int max_characters_;
  int16_t text_width_ = 0;
  int popup_width_ = 0;
  int list_height_ = 0;
  int visible_rows_ = 0;
  int popup_height_ = 0;
  SurfacePtr list_surface_;
  SurfacePtr row_background_;
  SurfacePtr selected_row_background_;
  unsigned selected_index_ = 0;
  unsigned initial_index_ = 0;
  bool was_canceled_ = false;
  bool can_select_single_item_ = false;
};

}  // namespace Layers::Controls
