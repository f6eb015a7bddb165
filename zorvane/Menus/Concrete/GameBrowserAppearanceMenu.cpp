/*
 * Lets the user edit the look of the game browser and see the result at once. The given appearance
 * and the default produce a private preview look; populate_items copies its values into the
 * fields, and field changes flow back to it through the two change handlers. The appearance itself
 * stays untouched until do_save copies the changed fields into it.
 */
#include "Menus/Concrete/GameBrowserAppearanceMenu.h"

#include <glib.h>

#include "Browser/BrowserPreview.h"
#include "Browser/GameBrowserUI.h"
#include "Data/Color.h"
#include "Data/GameBrowserAppearance.h"
#include "DevicePaths.h"
#include "Editors/ColorField.h"
#include "Menus/Fields/FileField.h"
#include "Menus/Fields/IntegerField.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

namespace {

// Red goes into the lowest byte and the fourth member is dropped: red 255, green 128, blue 0 gives
// 255 + 128 * 256 = 33023, or 0x0080FF.
uint32_t pack(SDL_Color color) {
  return uint32_t{color.r} | (uint32_t{color.g} << 8) | (uint32_t{color.b} << 16);
}

SDL_Color sdl_color_of(const ::Editors::ColorField& field) {
  return Browser::GameBrowserUI::color_from_packed(field.get_value()->get_sdl_color());
}

}  // namespace

// Members are initialised in declaration order, and preview_ui_ is declared first. It therefore
// reads both appearances before they are moved into their members; declaring it after them would
// leave it dereferencing an emptied pointer.
GameBrowserAppearanceMenu::GameBrowserAppearanceMenu(
    std::string name, std::shared_ptr<Data::GameBrowserAppearance> appearance,
    std::shared_ptr<Data::GameBrowserAppearance> default_appearance)
    : Menu(std::move(name)),
      preview_ui_(
          Browser::GameBrowserUI::create_from_appearance(*appearance, default_appearance.get())),
      appearance_(std::move(appearance)),
      default_appearance_(std::move(default_appearance)) {}

GameBrowserAppearanceMenu::~GameBrowserAppearanceMenu() = default;

std::shared_ptr<GameBrowserAppearanceMenu> GameBrowserAppearanceMenu::create(
    std::string name, std::shared_ptr<Data::GameBrowserAppearance> appearance,
    std::shared_ptr<Data::GameBrowserAppearance> default_appearance) {
  // The constructor dereferences the appearance, so a null one is turned away first.
  g_return_val_if_fail(appearance != nullptr, nullptr);
  auto menu = std::make_shared<GameBrowserAppearanceMenu>(std::move(name), std::move(appearance),
                                                          std::move(default_appearance));
  menu->ensure_items();
  return menu;
}

Quillory::Type GameBrowserAppearanceMenu::static_type() {
  static const Quillory::Type type = Quillory::ClassBuilder<GameBrowserAppearanceMenu, Menu>(
                                         "MenusConcreteGameBrowserAppearanceMenu")
                                         .build();
  return type;
}

void GameBrowserAppearanceMenu::populate_items(ItemList& items) {
  using Menus::Fields::FileField;
  using Menus::Fields::IntegerField;
  font_field_ =
      std::make_shared<FileField>("font", "Font", std::nullopt, std::string(), std::string("ttf"),
                                  std::string(ZORVANE_INSTALL_DIR "/fonts"));
  font_size_field_ =
      std::make_shared<IntegerField>("font_size", "Font Size", std::nullopt,
                                     Data::GameBrowserAppearance::DEFAULT_FONT_SIZE, 10, 24, 1);
  item_color_field_ =
      std::make_shared<::Editors::ColorField>("item_color", "Item Color", std::nullopt, nullptr);
  selected_item_color_field_ = std::make_shared<::Editors::ColorField>(
      "selected_item_color", "Selected Item Color", std::nullopt, nullptr);
  background_color_field_ = std::make_shared<::Editors::ColorField>(
      "background_color", "Background Color", std::nullopt, nullptr);
  items.add(font_field_);
  items.add(font_size_field_);
  items.add(item_color_field_);
  items.add(selected_item_color_field_);
  items.add(background_color_field_);
  if (default_appearance_ && default_appearance_->has_data()) {
    items.add(std::make_shared<MenuItem>(
        "Defaults", std::string("Reset to the default appearance for the current context"),
        std::nullopt, [this] { apply_defaults(); }));
  }
  items.add(MenuItem::create_cancel_item());
  items.add(MenuItem::create_save_item());

  // Each differing value marks its field changed, so Save writes the effective look.
  font_field_->set_value(preview_ui_->get_font_path());
  font_size_field_->set_value(preview_ui_->get_font_size());
  item_color_field_->set_value(Data::Color::create_from_sdl(pack(preview_ui_->get_item_color())));
  selected_item_color_field_->set_value(
      Data::Color::create_from_sdl(pack(preview_ui_->get_selected_item_color())));
  background_color_field_->set_value(
      Data::Color::create_from_sdl(pack(preview_ui_->get_background_color())));

  // The menu is trackable: the connections end with it.
  font_field_->signal_changed().connect(
      sigc::mem_fun(*this, &GameBrowserAppearanceMenu::on_font_changed));
  font_size_field_->signal_changed().connect(
      sigc::mem_fun(*this, &GameBrowserAppearanceMenu::on_font_changed));
  // Connected only now that each field has its colour. The handler reads all three, so if
  // connected earlier, setting the first colour could have called it while the other two were
  // still null.
  for (const auto& field :
       {item_color_field_, selected_item_color_field_, background_color_field_}) {
    field->signal_changed().connect(
        sigc::mem_fun(*this, &GameBrowserAppearanceMenu::on_color_changed));
  }
}

void GameBrowserAppearanceMenu::on_font_changed() {
  // Font and size are passed together because either field may have triggered this; a missing font
  // path becomes an empty string.
  preview_ui_->set_font(font_field_->get_value().value_or(""), font_size_field_->get_value());
}

void GameBrowserAppearanceMenu::on_color_changed() {
  preview_ui_->set_colors(sdl_color_of(*item_color_field_),
                          sdl_color_of(*selected_item_color_field_),
                          sdl_color_of(*background_color_field_));
}

// Changes only the fields, so the defaults still need a Save to reach the appearance. A font or
// colour that the default appearance lacks keeps its current field value, while the size is set in
// any case.
void GameBrowserAppearanceMenu::apply_defaults() {
  // Not null here, because the item that calls this is added only when a default appearance with
  // data exists.
  const auto& defaults = *default_appearance_;
  if (defaults.get_font()) font_field_->set_value(defaults.get_font());
  font_size_field_->set_value(defaults.get_font_size());
  if (defaults.get_item_color()) item_color_field_->set_value(defaults.get_item_color());
  if (defaults.get_selected_item_color()) {
    selected_item_color_field_->set_value(defaults.get_selected_item_color());
  }
  if (defaults.get_background_color()) {
    background_color_field_->set_value(defaults.get_background_color());
  }
  // Index 5 is the Defaults entry itself: the five fields before it take 0 to 4, so adding a field
  // above it changes this number.
  refresh(5);
}

// Fields without changes are skipped, which leaves the appearance's own setting, or its absence,
// as it was. The result is always true, since no step here reports a failure.
bool GameBrowserAppearanceMenu::do_save() {
  // Copies: the fields keep their own colour objects and go on changing them.
  if (item_color_field_->has_changes()) {
    appearance_->set_item_color(item_color_field_->get_value()->copy());
  }
  if (selected_item_color_field_->has_changes()) {
    appearance_->set_selected_item_color(selected_item_color_field_->get_value()->copy());
  }
  if (background_color_field_->has_changes()) {
    appearance_->set_background_color(background_color_field_->get_value()->copy());
  }
  if (font_field_->has_changes()) appearance_->set_font(font_field_->get_value());
  if (font_size_field_->has_changes()) appearance_->set_font_size(font_size_field_->get_value());
  return true;
}

// The layer shares preview_ui_ with the change handlers, so what they set there is what the
// preview draws with.
std::shared_ptr<Layers::Layer> GameBrowserAppearanceMenu::build_additional_menu_browser_layer() {
  return Browser::BrowserPreview::create(275, preview_ui_);
}

}  // namespace Menus::Concrete
