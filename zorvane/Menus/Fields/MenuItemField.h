#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/MenuItemFieldValidator.h"
#include "Menus/MenuItem.h"
#include "libquillory/Value.h"

namespace Menus::Fields {

// The base of every editable menu row: one value of the edited object named by an id, shown in
// the row's value cell, stepped with LEFT and RIGHT and checked before the menu is saved.
// Concrete fields register a "value" property of their own value type.
class MenuItemField : public MenuItem {
 public:
  ~MenuItemField() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::string& get_id() const { return id_; }
  bool get_required() const { return required_; }
  void set_required(bool required);
  Quillory::Value get_value() const { return get_field_value(); }
  void set_value(const Quillory::Value& value);

  // Checks run first by validate(), in the order added.
  void add_validator(MenuItemFieldValidator::Predicate predicate, std::string error_if_invalid);
  // Validators, then the required rule, then do_validation(); the first failure emits "error".
  bool validate();

  // Not handled with any modifier set; RIGHT steps on, LEFT steps back.
  bool process_keydown_event(const SDL_KeyboardEvent& event) override;

  virtual bool has_changes() const { return changed_; }
  virtual void make_clean() { changed_ = false; }
  virtual std::string get_value_text() const = 0;
  // -1: no fixed need (the column gets its full width); 0: no value cell.
  virtual int get_minimum_menu_value_text_length() const = 0;
  // A surface that the selector blits in place of the value text and then frees.
  virtual SDL_Surface* get_value_rendering(TTF_Font* /*font*/) { return nullptr; }
  virtual Quillory::Value get_field_value() const = 0;
  virtual void set_field_value(const Quillory::Value& value) = 0;
  virtual bool has_value() const = 0;
  // The field's own check; a field that fails it emits "error" itself.
  virtual bool do_validation() { return true; }
  virtual void on_changed() { changed_ = true; }
  virtual bool select_previous() { return false; }
  virtual bool select_next() { return false; }

  // Every emission sets the changed flag for the rest of the field's life.
  sigc::signal<void()>& signal_changed() { return signal_changed_; }
  sigc::signal<void(const std::string&)>& signal_message() { return signal_message_; }
  sigc::signal<void(const std::string&)>& signal_error() { return signal_error_; }
  sigc::signal<void()>& signal_error_cleared() { return signal_error_cleared_; }

 protected:
  MenuItemField(std::string id, std::string name, std::optional<std::string> help = std::nullopt);

  // The pop-up editing that fields share: run_control gets the selected value cell's screen
  // rectangle, opens its control there and applies the result; the cell is then repainted and
  // shown. False, with nothing opened, when the selected item has no value cell.
  bool edit_on_value_cell(MenuSelector& selector,
                          const std::function<void(const SDL_Rect&)>& run_control);

 private:
  std::string id_;
  bool required_ = false;
  bool changed_ = false;
  std::vector<std::unique_ptr<MenuItemFieldValidator>> validators_;

  sigc::signal<void()> signal_changed_;
  sigc::signal<void(const std::string&)> signal_message_;
  sigc::signal<void(const std::string&)> signal_error_;
  sigc::signal<void()> signal_error_cleared_;
};

}  // namespace Menus::Fields
