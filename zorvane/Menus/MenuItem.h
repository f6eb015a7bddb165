#pragma once

#include <SDL.h>
#include <sigc++/trackable.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Menus/MenuItemActionType.h"
#include "libquillory/Object.h"
#include "libquillory/Type.h"

namespace Menus {

class MenuSelector;

// One entry of a menu: a name, optional help, an action type for the menu screen and an optional
// action that the default activation runs.
class MenuItem : public Quillory::Object, public sigc::trackable {
 public:
  using Action = std::function<void()>;

  explicit MenuItem(std::string name, std::optional<std::string> help = std::nullopt);
  // An item whose activation runs action; the working message is shown meanwhile.
  MenuItem(std::string name, std::optional<std::string> help,
           std::optional<std::string> working_message, Action action);
  // An item of an action type; without a name it takes the type's display name.
  MenuItem(MenuItemActionType action, std::optional<std::string> name,
           std::optional<std::string> help = std::nullopt);
  ~MenuItem() override;

  static std::shared_ptr<MenuItem> create_cancel_item(std::optional<std::string> name = {},
                                                      std::optional<std::string> help = {});
  static std::shared_ptr<MenuItem> create_save_item(std::optional<std::string> name = {},
                                                    std::optional<std::string> help = {});
  static std::shared_ptr<MenuItem> create_quit_item(std::optional<std::string> name = {},
                                                    std::optional<std::string> help = {});
  // Labelled "Save" without a name: the save-and-quit display name is empty.
  static std::shared_ptr<MenuItem> create_save_and_quit_item(std::optional<std::string> name = {},
                                                             std::optional<std::string> help = {});

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::string& get_name() const { return name_; }
  const std::optional<std::string>& get_help() const { return help_; }
  MenuItemActionType get_action() const { return action_; }
  const std::optional<std::string>& get_working_message() const { return working_message_; }
  bool has_custom_action() const { return static_cast<bool>(custom_action_); }

  bool get_enabled() const;
  // Stored only when the item allows it; "enabled" is notified either way.
  void set_enabled(bool value);

  // Runs the custom action, with the working message on the selector's menu around it.
  virtual void activate(MenuSelector& selector);
  virtual bool process_keydown_event(const SDL_KeyboardEvent& event);
  virtual bool process_keyup_event(const SDL_KeyboardEvent& event);
  // True for an item that opens a further menu; its row ends in ">".
  virtual bool is_menu_item() const { return false; }
  virtual bool is_initially_enabled() const { return true; }
  virtual bool can_change_enabled_state() const { return true; }

 private:
  std::string name_;
  std::optional<std::string> help_;
  MenuItemActionType action_ = MenuItemActionType::NONE;
  Action custom_action_;
  std::optional<std::string> working_message_;
  // Unset until changed, so a subclass's is_initially_enabled() answers (constructors cannot ask).
  std::optional<bool> enabled_;
};

}  // namespace Menus
