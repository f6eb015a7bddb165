/*
 * Lets the user change the settings that a platform's programs get there. The constructor clones
 * the caller's map and builds the rows at once. A row's submenu writes into one settings object,
 * and the row's saved signal then files that object in the clone under the program's app id. The
 * caller's map changes when do_save rebuilds it from the clone, and edit reports the outcome from
 * the was-saved flag.
 */
#include "Menus/Concrete/PlatformProgramSettingsMapMenu.h"

#include <glib.h>

#include "Data/Options/OptionSet.h"
#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Menus/Concrete/ProgramDefaultSettingsMenu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/MenuItemSeparator.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

// The base is initialized first, so the title is joined before platform_name is moved from. The
// map is dereferenced for the clone and must not be null.
PlatformProgramSettingsMapMenu::PlatformProgramSettingsMapMenu(
    std::string platform_name,
    std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap> program_settings,
    std::shared_ptr<Programs> programs)
    : Menu(platform_name + " Program Settings"),
      platform_name_(std::move(platform_name)),
      programs_(std::move(programs)),
      target_(std::move(program_settings)),
      working_(Data::Platforms::PlatformProgramSettingsMap::create_clone(*target_)) {
  // Comes after the member initializers because populate_items reads programs_ and working_.
  ensure_items();
}

PlatformProgramSettingsMapMenu::~PlatformProgramSettingsMapMenu() = default;

Quillory::Type PlatformProgramSettingsMapMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformProgramSettingsMapMenu, Menu>(
          "MenusConcretePlatformProgramSettingsMapMenu")
          .property("was-saved", &PlatformProgramSettingsMapMenu::get_was_saved)
          .build();
  return type;
}

bool PlatformProgramSettingsMapMenu::edit(
    const std::string& platform_name,
    const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& settings,
    const std::shared_ptr<Programs>& programs) {
  g_return_val_if_fail(settings != NULL, false);
  g_return_val_if_fail(programs != NULL, false);
  // Holding the menu here keeps its flag readable after the browser is gone. If no browser could
  // be made, the flag still has its initial false.
  auto menu = std::make_shared<PlatformProgramSettingsMapMenu>(platform_name, settings, programs);
  if (auto browser = MenuBrowser::create(menu)) browser->run();
  return menu->get_was_saved();
}

void PlatformProgramSettingsMapMenu::populate_items(ItemList& items) {
  for (const auto& program : *programs_) {
    if (!program) continue;
    const std::string app_id = program->get_app_id().value_or("");
    std::shared_ptr<Data::Programs::ProgramDefaultSettings> settings;
    if (const auto* stored = working_->lookup(app_id)) settings = *stored;
    // This fresh object stays out of the working map until its submenu is saved, so a program that
    // is merely looked at gains no entry.
    if (!settings) settings = Data::Programs::ProgramDefaultSettings::create();
    auto options =
        program->get_options() ? program->get_options() : Data::Options::OptionSet::create();
    // With -1 and nullopt the submenu shows the clock speed and arguments of the settings
    // themselves.
    auto menu = std::make_shared<ProgramDefaultSettingsMenu>(platform_name_, program->get_name(),
                                                             settings, options, -1, std::nullopt);
    auto item = std::make_shared<MenuBrowserItem>(program->get_name(), std::nullopt, menu);
    // The working map holds the settings once their menu was saved; holding them in the
    // handler is no cycle, since the item does not own the map.
    auto working = working_;
    item->signal_saved().connect([working, app_id, settings] { working->set(app_id, settings); });
    items.add(item);
  }
  items.add(std::make_shared<MenuItemSeparator>());
  items.add(MenuItem::create_cancel_item());
  items.add(MenuItem::create_save_item());
}

bool PlatformProgramSettingsMapMenu::do_save() {
  // Clearing first drops entries without a listed program: if the map held a and b but programs_
  // has just a, the target ends with a alone.
  target_->clear();
  for (const auto& program : *programs_) {
    if (!program) continue;
    const std::string app_id = program->get_app_id().value_or("");
    if (const auto* settings = working_->lookup(app_id)) target_->set(app_id, *settings);
  }
  set_was_saved(true);
  return true;
}

bool PlatformProgramSettingsMapMenu::do_cancel() {
  set_was_saved(false);
  return true;
}

void PlatformProgramSettingsMapMenu::set_was_saved(bool saved) {
  was_saved_ = saved;
  notify("was-saved");
}

}  // namespace Menus::Concrete
