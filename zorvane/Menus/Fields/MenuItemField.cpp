/*
 * Carries what editable rows share: the changed flag, validation, key stepping and the frame
 * around pop-up editing. Subclasses supply the value through get_field_value(), set_field_value()
 * and has_value(), and emit "changed" themselves when it moves. That signal sets the flag through
 * on_changed(), which stays set until make_clean().
 */
#include "Menus/Fields/MenuItemField.h"

#include <glib.h>

#include "Keys/KeyTable.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

MenuItemField::MenuItemField(std::string id, std::string name, std::optional<std::string> help)
    : MenuItem(std::move(name), std::move(help)), id_(std::move(id)) {
  // The class handler: connected first, so the flag is set whoever emits.
  signal_changed_.connect(sigc::mem_fun(*this, &MenuItemField::on_changed));
}

MenuItemField::~MenuItemField() = default;

Quillory::Type MenuItemField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<MenuItemField, MenuItem>("MenusFieldsMenuItemField")
          .abstract()
          .property("id", &MenuItemField::get_id)
          .property("required", &MenuItemField::get_required, &MenuItemField::set_required)
          .build();
  return type;
}

void MenuItemField::set_required(bool required) {
  required_ = required;
  notify("required");
}

// The subclass decides whether "changed" is emitted; "value" is notified even when the new value
// equals the old one.
void MenuItemField::set_value(const Quillory::Value& value) {
  set_field_value(value);
  notify("value");
}

void MenuItemField::add_validator(MenuItemFieldValidator::Predicate predicate,
                                  std::string error_if_invalid) {
  validators_.push_back(
      std::make_unique<MenuItemFieldValidator>(std::move(predicate), std::move(error_if_invalid)));
}

// Stops at the first failure, so one call reports at most one of the errors raised here.
// Validators run before the required rule and must therefore cope with an empty value.
bool MenuItemField::validate() {
  for (const auto& validator : validators_) {
    if (!validator->is_valid(get_field_value())) {
      signal_error_.emit(validator->get_error());
      return false;
    }
  }
  if (required_ && !has_value()) {
    // GLib allocates the text, so it is copied into a string and released with g_free() before the
    // signal runs any handler.
    gchar* text = g_strdup_printf("%s is required.", get_name().c_str());
    const std::string message(text);
    g_free(text);
    signal_error_.emit(message);
    return false;
  }
  return do_validation();
}

bool MenuItemField::edit_on_value_cell(MenuSelector& selector,
                                       const std::function<void(const SDL_Rect&)>& run_control) {
  const std::optional<SDL_Rect> rect = selector.get_selected_item_value_entry_rect();
  if (!rect) return false;
  run_control(*rect);
  // Comes after run_control because the cell is redrawn from the value that the control has just
  // set. The redraw and the true result follow even if the user changed nothing.
  selector.update_selected_item_value();
  selector.update(true);
  return true;
}

bool MenuItemField::process_keydown_event(const SDL_KeyboardEvent& event) {
  switch (Keys::menu_action(event.keysym.sym, event.keysym.mod)) {
    case Keys::MenuAction::STEP_NEXT:
      // A step that cannot move returns false, which the caller cannot tell from a key that is not
      // handled.
      return select_next();
    case Keys::MenuAction::STEP_PREVIOUS:
      return select_previous();
    default:
      return false;
  }
}

}  // namespace Menus::Fields
