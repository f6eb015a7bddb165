/*
 * Lets a menu edit the platform nodes of one folder. The field starts from the folder's node list
 * and passes its value, together with the folder, to a list editor. Adding an entry there asks
 * first whether the platform exists already, then either picks one of the known platforms or opens
 * a menu for a fresh one; both ways end in a node created with that same folder. Where a step is
 * given up, the method returns false and the caller's value stays as it was.
 */
#include "Editors/PlatformNodeListField.h"

#include <glib.h>

#include <algorithm>
#include <vector>

#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Layers/Controls/StringSelector.h"
#include "Layers/Controls/ValueSelector.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

namespace {

// The list editor uses this to name its entries; a null node and a node without a name both give
// "".
std::string node_name(const PlatformNodeListField::Node& node) {
  return node ? node->get_name().value_or("") : std::string();
}

std::shared_ptr<Data::Platforms::PlatformFolder::NodeList> folder_nodes(
    const std::shared_ptr<Data::Platforms::PlatformFolder>& folder) {
  // Without a folder the field still gets a list, new and empty, so the base class has something
  // to work on.
  if (folder) return folder->get_platforms();
  return std::make_shared<Quillory::Gee::ArrayList<PlatformNodeListField::Node>>();
}

}  // namespace

// The base class is initialised before folder_, so folder_nodes reads the parameter while it still
// holds the folder; the move into folder_ comes afterwards.
PlatformNodeListField::PlatformNodeListField(
    std::string id, std::string name, std::optional<std::string> help,
    std::shared_ptr<Data::Platforms::PlatformFolder> folder, std::optional<std::string> title)
    : ListField(std::move(id), std::move(name), std::move(help), folder_nodes(folder),
                std::move(title)),
      folder_(std::move(folder)) {
  // A null folder is reported but does not stop construction: the field then exists with an empty
  // list and a null folder_.
  if (!folder_)
    g_critical("fields_platform_node_list_field_new: assertion 'folder != NULL' failed");
}

Quillory::Type PlatformNodeListField::static_type() {
  // Built on the first call and kept, so later calls return the same type without registering it
  // again.
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformNodeListField, ListField<Node>>("FieldsPlatformNodeListField")
          .build();
  return type;
}

std::shared_ptr<PlatformNodeListField::Editor> PlatformNodeListField::get_list_editor(
    const std::optional<std::string>& title) {
  return std::make_shared<PlatformNodeListEditor>(get_id(), title.value_or(get_name()), get_help(),
                                                  get_value(), folder_);
}

PlatformNodeListField::PlatformNodeListEditor::PlatformNodeListEditor(
    std::string id, std::string title, std::optional<std::string> help,
    std::shared_ptr<ValueList> list, std::shared_ptr<Data::Platforms::PlatformFolder> folder)
    : ListEditor(std::move(id), std::move(title), std::move(help), std::move(list), node_name),
      folder_(std::move(folder)) {}

bool PlatformNodeListField::PlatformNodeListEditor::create_item(const SDL_Rect& selected_item_rect,
                                                                Node& value) {
  // The selector opens at the right edge of the selected row: a row at x 40 that is 200 wide puts
  // it at x 240.
  auto kind = std::make_shared<Layers::Controls::StringSelector>(
      "create_type_selector", static_cast<int16_t>(selected_item_rect.x + selected_item_rect.w),
      selected_item_rect.y, SELECTOR_WIDTH, std::vector<std::string>{"Existing", "New"});
  const unsigned chosen = kind->run(128);
  if (kind->get_was_canceled()) return false;
  // The index follows the order of the names above, 0 for "Existing" and 1 for "New", so
  // reordering them means changing this test.
  return chosen == 0 ? choose_existing(selected_item_rect, value) : define_new(value);
}

bool PlatformNodeListField::PlatformNodeListEditor::choose_existing(const SDL_Rect& rect,
                                                                    Node& value) {
  // Names of the entries now shown, the unsaved ones included.
  std::vector<std::string> taken;
  for (const auto& item : *get_items()) taken.push_back(item->get_name());
  std::vector<std::shared_ptr<Platform>> candidates;
  for (const auto& platform : Data::platforms()->get_all_platforms().to_vector()) {
    const std::string name = platform->get_name().value_or("");
    // Platforms are matched by name, not by object: with "A" shown and "A" and "B" known, "B"
    // alone is offered. An entry taken out in this editor no longer counts as taken and can be
    // picked again.
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) candidates.push_back(platform);
  }
  if (candidates.empty()) return false;
  auto selector = std::make_shared<Layers::Controls::ValueSelector<std::shared_ptr<Platform>>>(
      "platform_node_selector", static_cast<int16_t>(rect.x + rect.w), rect.y, SELECTOR_WIDTH,
      [](const std::shared_ptr<Platform>& platform) { return platform->get_name().value_or(""); },
      std::move(candidates));
  selector->set_can_select_single_item(true);
  const unsigned chosen = selector->run(128);
  if (selector->get_was_canceled()) return false;
  // The index counts within the candidates, not within all platforms, so it has to be resolved
  // through the selector.
  value = Data::Platforms::PlatformNode::create(selector->get_item_at(chosen), folder_);
  return true;
}

bool PlatformNodeListField::PlatformNodeListEditor::define_new(Node& value) {
  auto platform = Platform::create();
  platform->set_name(std::string());
  platform->set_platform_type(PlatformType::ROM);
  // The node is created after the menu reports success; otherwise the new platform object is
  // dropped with no node made for it.
  if (!Menus::ObjectMenu::edit("New Platform", platform)) return false;
  value = Data::Platforms::PlatformNode::create(platform, folder_);
  return true;
}

bool PlatformNodeListField::PlatformNodeListEditor::edit_list_item(Item&, unsigned) { return true; }

bool PlatformNodeListField::PlatformNodeListEditor::can_edit(Item&) { return false; }

}  // namespace Editors
