#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "EventHandler.h"
#include "Layers/Controls/Chooser/ChooserSelector.h"
#include "Layers/ScreenLayer.h"
#include "Lists/Jump.h"
#include "Lists/ListEngine.h"
#include "Menus/ChooserHeader.h"
#include "Menus/MenuMessageLayer.h"

namespace Layers::Controls::Chooser {

// The modal full-screen control shared by every chooser: a header with the title and path, the
// list of the current folder or category, and a status line. Every list it builds is kept for
// its life; a subclass decides what a key is and what the result is.
class ChooserBase : public ScreenLayer, public EventHandler {
 public:
  static constexpr int16_t SELECTOR_XPOS = 100;

  // Runs the chooser modally from the starting key ("" when none); the subclass's result.
  std::optional<std::string> run(const std::optional<std::string>& starting_key);
  // Shows text as the status line's message; none clears it.
  void message(const std::optional<std::string>& text);
  // The first item of the current list with this name, 0 when none.
  int get_index_of_item_named(const std::string& name);

  const std::shared_ptr<ChooserSelector>& get_current_selector() const { return selector_; }
  const std::shared_ptr<Menus::ChooserHeader>& get_header() const { return header_; }
  const std::shared_ptr<Menus::MenuMessageLayer>& get_status() const { return status_; }
  std::optional<std::string> get_status_message() const { return status_->get_message(); }
  int16_t get_selector_ypos() const { return selector_ypos_; }
  int16_t get_selector_max_height() const { return selector_max_height_; }

  void on_keydown_event(const SDL_KeyboardEvent& event) override;

 protected:
  ChooserBase(std::string id, std::string title);

  virtual std::string get_first_run_key(const std::string& starting_key) { return starting_key; }
  virtual int get_first_run_selection_index(const std::string& starting_key);
  virtual std::optional<std::string> get_run_result() = 0;
  virtual std::shared_ptr<ChooserSelector> create_selector(const std::string& key, int16_t xpos,
                                                           int16_t ypos, int16_t max_height) = 0;
  virtual void update_header(Menus::ChooserHeader& header, ChooserSelector& selector) = 0;
  virtual void on_selector_changed(ChooserSelector&) {}
  virtual void on_selector_scanning(ChooserSelector&) {}
  virtual void on_selector_scanned(ChooserSelector&) {}
  // True ends the choice.
  virtual bool process_activation(ChooserSelector& selector) = 0;
  virtual std::string get_selected_key(ChooserSelector& selector) = 0;
  virtual std::string get_parent_key(ChooserSelector& selector) = 0;
  virtual std::string get_parent_child_name(ChooserSelector& selector) = 0;

 private:
  std::shared_ptr<ChooserSelector> get_selector(const std::string& key);
  void attach_fixed_layers();
  // Return opens the selected folder or chooses the selected item.
  void on_accept() override;
  void switch_to(const std::string& key);

  std::map<std::string, std::shared_ptr<ChooserSelector>> selectors_;
  std::shared_ptr<Menus::ChooserHeader> header_;
  std::shared_ptr<Menus::MenuMessageLayer> status_;
  std::shared_ptr<ChooserSelector> selector_;
  int16_t selector_ypos_ = 0;
  int16_t selector_max_height_ = 0;
  Lists::Jump jump_;
  bool fixed_layers_attached_ = false;
};

}  // namespace Layers::Controls::Chooser
