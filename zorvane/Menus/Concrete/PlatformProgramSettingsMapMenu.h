#pragma once

#include <memory>
#include <string>

#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Menus/Menu.h"

namespace Data::Platforms {
class PlatformProgramSettingsMap;
}

namespace Menus::Concrete {

// One entry per program of a platform, each opening that program's default settings menu on the
// platform's settings for it. Everything works on a copy of the map; Save writes the target.
class PlatformProgramSettingsMapMenu : public Menu {
 public:
  using Programs = Platform::Programs;

  PlatformProgramSettingsMapMenu(
      std::string platform_name,
      std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap> program_settings,
      std::shared_ptr<Programs> programs);
  ~PlatformProgramSettingsMapMenu() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Runs the menu in a menu browser; true when it was saved.
  static bool edit(const std::string& platform_name,
                   const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& settings,
                   const std::shared_ptr<Programs>& programs);

  bool get_was_saved() const { return was_saved_; }

  void populate_items(ItemList& items) override;
  bool do_save() override;
  bool do_cancel() override;

 private:
  void set_was_saved(bool saved);

  std::string platform_name_;
  std::shared_ptr<Programs> programs_;
  std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap> target_;
  std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap> working_;
  bool was_saved_ = false;
};

}  // namespace Menus::Concrete
