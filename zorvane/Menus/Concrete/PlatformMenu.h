#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Menu.h"

class Platform;
namespace Data::Platforms {
class PlatformFolder;
}

namespace Menus::Concrete {

// The context menu of a platform: edit its definition, rescan its games and, when it is shown
// inside a platform folder, that folder's menu. Emits "saved" when "Edit" saved the platform.
class PlatformMenu : public Menu {
 public:
  static constexpr const char* DEFAULT_HELP = "Show a menu for the current platform";

  PlatformMenu(std::shared_ptr<Platform> platform, std::optional<std::string> help,
               std::shared_ptr<Data::Platforms::PlatformFolder> folder);
  ~PlatformMenu() override;

  // Populated at once. Null, with a critical warning, for a null platform.
  static std::shared_ptr<PlatformMenu> create(
      const std::shared_ptr<Platform>& platform, std::optional<std::string> help = std::nullopt,
      const std::shared_ptr<Data::Platforms::PlatformFolder>& folder = nullptr);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  void populate_items(ItemList& items) override;

 private:
  void edit();
  void rescan();

  std::shared_ptr<Platform> platform_;
  std::shared_ptr<Data::Platforms::PlatformFolder> folder_;
};

}  // namespace Menus::Concrete
