/*
 * Shows the options of one grouping as fields and hands their values to whoever saves.
 * populate_items creates the fields from settings_ and remembers them by option, and
 * populate_settings_from_fields later reads them back into a target given by the caller. Reset
 * rewrites the shared settings_ and rebuilds the fields from it. Edits live in the fields until
 * they are taken.
 */
#include "Menus/Concrete/OptionGroupingMenu.h"

#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Data/Programs/ProgramSettings.h"
#include "Editors/OptionGroupingEditor.h"
#include "Editors/OptionGroupingField.h"
#include "Menus/Concrete/SettingsMenuSupport.h"
#include "Menus/MenuItemSeparator.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

namespace {

// The prefix is put in front as it is, so it has to bring its own space: "Default ", "Video" and
// "Foo" give "Default Video Settings: Foo", and without a prefix it is "Video Settings: Foo".
std::string grouping_menu_name(const Data::Options::OptionGrouping& grouping,
                               const std::string& program_name,
                               const std::optional<std::string>& title_prefix) {
  return title_prefix.value_or("") + grouping.get_name().value_or("") +
         " Settings: " + program_name;
}

}  // namespace

OptionGroupingMenu::OptionGroupingMenu(
    const std::shared_ptr<Data::Options::OptionGrouping>& grouping,
    std::shared_ptr<Data::Programs::ProgramSettings> settings,
    std::shared_ptr<Data::Programs::ProgramSettings> defaults, std::string program_name,
    std::optional<std::string> title_prefix)
    : Menu(grouping_menu_name(*grouping, program_name, title_prefix)),
      options_(grouping->get_options()),
      settings_(std::move(settings)),
      defaults_(std::move(defaults)),
      program_name_(std::move(program_name)),
      title_prefix_(std::move(title_prefix)) {
  // populate_items uses the members set above, so this can only run once all of them are
  // initialised. As a call from a constructor, it reaches this class's populate_items and not an
  // override in a derived class.
  ensure_items();
}

OptionGroupingMenu::~OptionGroupingMenu() = default;

Quillory::Type OptionGroupingMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<OptionGroupingMenu, Menu>("MenusConcreteOptionGroupingMenu").build();
  return type;
}

void OptionGroupingMenu::populate_items(ItemList& items) {
  // Fields from before a rebuild must go, or their old values could be taken at save.
  option_fields_.clear();
  if (options_) {
    for (const auto& option : *options_) {
      if (!option) continue;
      std::shared_ptr<Fields::MenuItemField> field;
      if (auto grouping = std::dynamic_pointer_cast<Data::Options::OptionGrouping>(option)) {
        // A nested grouping gets the same settings_ and defaults_ objects, so a Reset at either
        // level changes the values both start from.
        field = Editors::OptionGroupingEditor::get_grouping_field(grouping, settings_, defaults_,
                                                                  program_name_, title_prefix_);
      } else if (title_prefix_ || !option->get_locked()) {
        field = Editors::OptionEditor::create_for(*option)->get_setting_field(
            setting_value(*settings_, *option));
      }
      if (!field) continue;
      option_fields_[option.get()] = field;
      items.add(field);
    }
  }
  items.add(std::make_shared<MenuItemSeparator>());
  // The index Reset is about to get: three fields and the separator put it at 4, and a grouping
  // without fields puts it at 1.
  const auto position = static_cast<unsigned>(items.size());
  items.add(std::make_shared<MenuItem>("Reset", std::string("Reset settings to defaults"),
                                       std::string(), [this, position] { reset(position); }));
  items.add(MenuItem::create_cancel_item(std::string("Return")));
}

void OptionGroupingMenu::do_refresh(unsigned) {
  clear_items();
  ensure_items();
}

void OptionGroupingMenu::reset(unsigned position) {
  // Every value of the settings, not only this grouping's: the fields are the only source at
  // save, so the other menus' values are taken from their own fields.
  settings_->clear();
  // settings_ is changed in place because others hold the same object. Without defaults it simply
  // stays cleared.
  if (defaults_) settings_->merge_override(*defaults_);
  refresh(position);
}

void OptionGroupingMenu::populate_settings_from_fields(Data::Programs::ProgramSettings& target) {
  if (!options_) return;
  for (const auto& option : *options_) {
    // The same test as in populate_items: with a title prefix locked members are taken too. A
    // member without a field leaves the target's value as it was.
    if (!option || (!title_prefix_ && option->get_locked())) continue;
    auto it = option_fields_.find(option.get());
    if (it == option_fields_.end()) continue;
    take_setting(target, *option, *it->second);
  }
}

}  // namespace Menus::Concrete
