#pragma once

#include <memory>
#include <string>

#include "Menus/Menu.h"

namespace Browser {
class GameBrowserUI;
}
namespace Data {
class GameBrowserAppearance;
}
namespace Editors {
class ColorField;
}
namespace Menus::Fields {
class FileField;
class IntegerField;
}  // namespace Menus::Fields

namespace Menus::Concrete {

// The browser's font, font size and three colours, edited over a preview drawn in a look of the
// menu's own that follows every change. Only Save writes into the edited appearance.
class GameBrowserAppearanceMenu : public Menu {
 public:
  GameBrowserAppearanceMenu(std::string name,
                            std::shared_ptr<Data::GameBrowserAppearance> appearance,
                            std::shared_ptr<Data::GameBrowserAppearance> default_appearance);
  ~GameBrowserAppearanceMenu() override;
  // Populated at once. Null, with a critical warning, without an appearance; the default may be
  // null (then "Defaults" is not offered).
  static std::shared_ptr<GameBrowserAppearanceMenu> create(
      std::string name, std::shared_ptr<Data::GameBrowserAppearance> appearance,
      std::shared_ptr<Data::GameBrowserAppearance> default_appearance);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The look the preview is drawn in; changed live, never the browser's own.
  const std::shared_ptr<Browser::GameBrowserUI>& get_preview_ui() const { return preview_ui_; }

  void populate_items(ItemList& items) override;
  bool do_save() override;
  std::shared_ptr<Layers::Layer> build_additional_menu_browser_layer() override;

 private:
  void apply_defaults();
  void on_font_changed();
  void on_color_changed();

  std::shared_ptr<Browser::GameBrowserUI> preview_ui_;
  std::shared_ptr<Data::GameBrowserAppearance> appearance_;
  std::shared_ptr<Data::GameBrowserAppearance> default_appearance_;
  std::shared_ptr<Menus::Fields::FileField> font_field_;
  std::shared_ptr<Menus::Fields::IntegerField> font_size_field_;
  std::shared_ptr<::Editors::ColorField> item_color_field_;
  std::shared_ptr<::Editors::ColorField> selected_item_color_field_;
  std::shared_ptr<::Editors::ColorField> background_color_field_;
};

}  // namespace Menus::Concrete
