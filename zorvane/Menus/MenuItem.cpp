/*
 * Implements the basic menu entry, which has a name, optional help, an action type and an optional
 * function to run. An item built with a function keeps the action type NONE and does its work in
 * activate. An item built with an action type has no function, so the default activate does
 * nothing and the type is left for others to read through get_action.
 */
#include "Menus/MenuItem.h"

#include "Menus/Menu.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus {

MenuItem::MenuItem(std::string name, std::optional<std::string> help)
    : name_(std::move(name)), help_(std::move(help)) {}

MenuItem::MenuItem(std::string name, std::optional<std::string> help,
                   std::optional<std::string> working_message, Action action)
    : name_(std::move(name)),
      help_(std::move(help)),
      custom_action_(std::move(action)),
      working_message_(std::move(working_message)) {}

MenuItem::MenuItem(MenuItemActionType action, std::optional<std::string> name,
                   std::optional<std::string> help)
    : name_(name ? std::move(*name) : menu_item_action_type_name(action)),
      help_(std::move(help)),
      action_(action) {}

MenuItem::~MenuItem() = default;

std::shared_ptr<MenuItem> MenuItem::create_cancel_item(std::optional<std::string> name,
                                                       std::optional<std::string> help) {
  return std::make_shared<MenuItem>(MenuItemActionType::CANCEL, std::move(name), std::move(help));
}

std::shared_ptr<MenuItem> MenuItem::create_save_item(std::optional<std::string> name,
                                                     std::optional<std::string> help) {
  return std::make_shared<MenuItem>(MenuItemActionType::SAVE, std::move(name), std::move(help));
}

std::shared_ptr<MenuItem> MenuItem::create_quit_item(std::optional<std::string> name,
                                                     std::optional<std::string> help) {
  return std::make_shared<MenuItem>(MenuItemActionType::QUIT, std::move(name), std::move(help));
}

std::shared_ptr<MenuItem> MenuItem::create_save_and_quit_item(std::optional<std::string> name,
                                                              std::optional<std::string> help) {
  if (!name) name = menu_item_action_type_name(MenuItemActionType::SAVE);
  return std::make_shared<MenuItem>(MenuItemActionType::SAVE_AND_QUIT, std::move(name),
                                    std::move(help));
}

Quillory::Type MenuItem::static_type() {
  // Only "enabled" is registered with a setter; the other properties have just a getter.
  static const Quillory::Type type =
      Quillory::ClassBuilder<MenuItem>("MenusMenuItem")
          .property("name", &MenuItem::get_name)
          .property("action", &MenuItem::get_action)
          .property("help", &MenuItem::get_help)
          .property("enabled", &MenuItem::get_enabled, &MenuItem::set_enabled)
          .build();
  return type;
}

// The argument of value_or is evaluated on every call, so is_initially_enabled runs even when a
// stored value wins.
bool MenuItem::get_enabled() const { return enabled_.value_or(is_initially_enabled()); }

void MenuItem::set_enabled(bool value) {
  // After a refused change, a listener that reads the property back gets the unchanged state.
  if (can_change_enabled_state()) enabled_ = value;
  notify("enabled");
}

void MenuItem::activate(MenuSelector& selector) {
  if (!custom_action_) return;
  // Without a working message the selector is not used at all, so no menu is needed.
  if (!working_message_) {
    custom_action_();
    return;
  }
  // The menu is held across the action, which may change what the selector shows.
  std::shared_ptr<Menu> menu = selector.get_menu();
  // The message goes out before the action starts, and the closing one goes to this same menu even
  // if the selector has moved on.
  menu->signal_message().emit(*working_message_);
  custom_action_();
  menu->signal_message().emit("");
}

// The base item handles no keys and reports false; subclasses override this to take part.
bool MenuItem::process_keydown_event(const SDL_KeyboardEvent&) { return false; }

bool MenuItem::process_keyup_event(const SDL_KeyboardEvent&) { return false; }

}  // namespace Menus
