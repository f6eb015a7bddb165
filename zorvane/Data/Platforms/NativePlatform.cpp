/*
 * Gives the platform list its entry for installed packages, by replacing the parts of the general
 * platform that deal with ROM folders and programs. The constructor fixes the name and id, the
 * provider is a package list in place of a ROM list, and the stored form is cut down to the
 * appearance and the categories. Loading goes through the registered properties, so a key in the
 * file reaches the same setters that the program uses. Saving from the menu is handed on to the
 * platform provider, with its progress and errors passed back through callbacks.
 */
#include "Data/Platforms/NativePlatform.h"

#include <glib.h>

#include "Data/GameBrowserAppearance.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/PndList.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"

namespace {

using CategoryArrayList =
    Quillory::Gee::ArrayList<std::shared_ptr<Data::Platforms::NativePlatformCategory>>;

}  // namespace

// The type is built on the first call and kept for later ones. Platform is named as the base, so
// just the property added here has to be listed.
Quillory::Type NativePlatform::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<NativePlatform, Platform>("NativePlatform")
          .property("categories", &NativePlatform::get_categories, &NativePlatform::set_categories)
          .build();
  return type;
}

// The id is set by hand because generate_id refuses to make one.
NativePlatform::NativePlatform() : categories_(std::make_shared<CategoryArrayList>()) {
  set_name(std::string("Pandora"));
  set_id(ID);
}

std::shared_ptr<NativePlatform> NativePlatform::create() {
  return std::make_shared<NativePlatform>();
}

// Null is turned into a new empty list, which build_yaml_node relies on when it passes the list on
// unchecked. The notification goes out even when the same list is set again.
void NativePlatform::set_categories(const std::shared_ptr<CategoryList>& categories) {
  categories_ = categories ? categories : std::make_shared<CategoryArrayList>();
  notify("categories");
}

// g_error ends the program, which is why no value is returned.
std::optional<std::string> NativePlatform::generate_id() const {
  g_error("NativePlatform: the native platform has no generated id; it is always \"%s\".", ID);
}

// shared_from_this needs an object already owned by a shared pointer, so this cannot be called
// from the constructor. The inherited get_provider calls it and keeps the result.
std::shared_ptr<Data::GameList::GameListProvider> NativePlatform::create_provider() {
  return Data::GameList::PndList::create(
      std::static_pointer_cast<NativePlatform>(shared_from_this()));
}

// Unlike the general platform, this does not walk the property list, so the name, the ROM settings
// and the programs are not written. With no appearance set, the mapping has the single key
// "categories".
std::shared_ptr<Quillory::Yaml::Node> NativePlatform::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<Quillory::Yaml::MappingNode>();
  if (get_appearance()) mapping->set_scalar("appearance", builder.build(get_appearance()));
  mapping->set_scalar("categories", builder.build(categories_));
  return mapping;
}

// A scalar or a sequence is refused before anything is changed.
bool NativePlatform::apply_yaml_node(const Quillory::Yaml::Node& node,
                                     Quillory::Yaml::NodeParser& parser) {
  const auto* mapping = node.as_mapping();
  if (!mapping) return false;
  parser.populate_object(*mapping, *this);
  return true;
}

bool NativePlatform::save_from_menu(Data::Platforms::PlatformProvider& provider,
                                    const std::function<void(const std::string&)>& message,
                                    const std::function<void(const std::string&)>& error) {
  std::string error_text;
  // The callback holds message by reference, which is enough only while this call runs. An empty
  // message function is allowed; the folders are then scanned without a report.
  bool saved =
      provider.save_native_platform(&error_text, [&message](Data::GameList::GameFolder& folder) {
        if (message) message("Scanning category '" + folder.unique_name() + "'...");
      });
  if (!saved && error) error(error_text);
  return saved;
}
