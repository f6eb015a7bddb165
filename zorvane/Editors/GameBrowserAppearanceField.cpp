/*
 * Holds an optional browser look and lets the user change it in a sub-menu. Activation copies the
 * current look, or a default when there is none, and runs the menu on that copy. Saving leads to
 * on_menu_saved, which stores the copy or, when it matches the default, null. Listeners learn of
 * the new value through the changed signal.
 */
#include "Editors/GameBrowserAppearanceField.h"

#include "Data/GameBrowserAppearance.h"
#include "Menus/Concrete/GameBrowserAppearanceMenu.h"
#include "Menus/MenuBrowser.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

GameBrowserAppearanceField::GameBrowserAppearanceField(
    std::string id, std::string name, std::optional<std::string> help,
    std::optional<std::string> title, std::shared_ptr<Data::GameBrowserAppearance> appearance,
    std::shared_ptr<Data::GameBrowserAppearance> default_appearance)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      title_(std::move(title)),
      value_(std::move(appearance)),
      default_appearance_(std::move(default_appearance)) {}

std::shared_ptr<GameBrowserAppearanceField> GameBrowserAppearanceField::create_preferences_field(
    std::shared_ptr<Data::GameBrowserAppearance> appearance) {
  // The default is created anew for this row, so a saved look that matches the built-in one is
  // stored as null.
  return std::make_shared<GameBrowserAppearanceField>(
      "appearance", "Appearance", std::string("Configure font and colors."),
      std::string("Game Browser Appearance"), std::move(appearance),
      Data::GameBrowserAppearance::create_default());
}

Quillory::Type GameBrowserAppearanceField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameBrowserAppearanceField, Menus::Fields::MenuItemField>(
          "FieldsGameBrowserAppearanceField")
          .property("value", &GameBrowserAppearanceField::get_value,
                    &GameBrowserAppearanceField::set_value)
          .build();
  return type;
}

void GameBrowserAppearanceField::set_value(
    const std::shared_ptr<Data::GameBrowserAppearance>& appearance) {
  // The value is stored before the signals go out, so a handler that reads the field already sees
  // the new look.
  value_ = appearance;
  signal_changed().emit();
  notify("value");
}

// An appearance object without data counts as no value, just like null.
bool GameBrowserAppearanceField::has_value() const { return value_ && value_->has_data(); }

Quillory::Value GameBrowserAppearanceField::get_field_value() const {
  return Quillory::Value::from_object(Data::GameBrowserAppearance::static_type(), value_);
}

void GameBrowserAppearanceField::set_field_value(const Quillory::Value& value) {
  // The typed pointer is taken from the generic value and becomes the field's own; no copy is made
  // here.
  value_ = value.get_object_as<Data::GameBrowserAppearance>();
  signal_changed().emit();
}

void GameBrowserAppearanceField::activate(Menus::MenuSelector& /*selector*/) {
  // A copy even of the stored value: a later Cancel of the menu holding this field must find the
  // stored look untouched.
  std::shared_ptr<Data::GameBrowserAppearance> edited =
      value_                ? value_->copy()
      : default_appearance_ ? default_appearance_->copy()
                            : Data::GameBrowserAppearance::create_default();
  // The menu gets the working copy but the field's own default, which may be null even when the
  // copy came from create_default.
  auto menu = Menus::Concrete::GameBrowserAppearanceMenu::create(title_.value_or("Appearance"),
                                                                 edited, default_appearance_);
  // The menu lives only for this activation; the field outlives it.
  menu->signal_saved().connect([this, edited] { on_menu_saved(edited); });
  // The handler must be connected before run, since a save happens while the menu is running.
  Menus::MenuBrowser::create(menu)->run();
}

void GameBrowserAppearanceField::on_menu_saved(
    const std::shared_ptr<Data::GameBrowserAppearance>& edited) {
  // Without a default there is nothing to compare with, so the saved look is kept even if it
  // equals the built-in one.
  if (default_appearance_ && edited->matches(*default_appearance_)) {
    set_value(nullptr);
  } else {
    set_value(edited);
  }
}

}  // namespace Editors
