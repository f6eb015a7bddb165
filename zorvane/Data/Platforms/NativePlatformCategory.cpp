/*
 * Holds one category's name and its two exclusion lists, and registers them as properties so that
 * the general mapping can store and load them. The constructor and both list setters get their
 * empty lists from one helper, which is what keeps the lists from ever being null.
 */
#include "Data/Platforms/NativePlatformCategory.h"

#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"

namespace Data::Platforms {

namespace {

// Makes a new list on each call, so that two categories do not end up sharing one and changing
// each other's exclusions.
std::shared_ptr<NativePlatformCategory::StringList> new_string_list() {
  return std::make_shared<Quillory::Gee::ArrayList<std::string>>();
}

}  // namespace

// These property names are also the names that the setters pass to notify, so the two must be
// changed together.
Quillory::Type NativePlatformCategory::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<NativePlatformCategory>("DataPlatformsNativePlatformCategory")
          .implements<MenuObject>()
          .property("name", &NativePlatformCategory::get_name, &NativePlatformCategory::set_name)
          .property("excluded-subcategories", &NativePlatformCategory::get_excluded_subcategories,
                    &NativePlatformCategory::set_excluded_subcategories)
          .property("excluded-apps", &NativePlatformCategory::get_excluded_apps,
                    &NativePlatformCategory::set_excluded_apps)
          .build();
  return type;
}

NativePlatformCategory::NativePlatformCategory()
    : excluded_subcategories_(new_string_list()), excluded_apps_(new_string_list()) {}

// Writes the field directly, so no "name" notification is sent for the starting name.
std::shared_ptr<NativePlatformCategory> NativePlatformCategory::create(const Text& name) {
  auto category = std::make_shared<NativePlatformCategory>();
  category->name_ = name;
  return category;
}

void NativePlatformCategory::set_name(const Text& name) {
  name_ = name;
  notify("name");
}

// The caller's list itself is kept, not a copy. Items added to it later change this category
// without a notification.
void NativePlatformCategory::set_excluded_subcategories(
    const std::shared_ptr<StringList>& subcategories) {
  excluded_subcategories_ = subcategories ? subcategories : new_string_list();
  notify("excluded-subcategories");
}

// Follows the same rule as the excluded subcategories: null gives a new empty list, and the
// notification is sent in either case.
void NativePlatformCategory::set_excluded_apps(const std::shared_ptr<StringList>& app_ids) {
  excluded_apps_ = app_ids ? app_ids : new_string_list();
  notify("excluded-apps");
}

}  // namespace Data::Platforms
