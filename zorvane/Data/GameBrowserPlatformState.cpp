/*
 * Holds three remembered values for one platform's game list and exposes them as named properties.
 * Each setter stores its value before it notifies, so a handler that reads the property back gets
 * the new value, and it notifies even when the value has not changed. The strings given to notify
 * repeat the names registered in static_type and must stay equal to them.
 */
#include "Data/GameBrowserPlatformState.h"

#include "libquillory/ClassBuilder.h"

namespace Data {

Quillory::Type GameBrowserPlatformState::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameBrowserPlatformState>("DataGameBrowserPlatformState")
          .property("folder-id", &GameBrowserPlatformState::get_folder_id,
                    &GameBrowserPlatformState::set_folder_id)
          .property("item-index", &GameBrowserPlatformState::get_item_index,
                    &GameBrowserPlatformState::set_item_index)
          .property("filter", &GameBrowserPlatformState::get_filter,
                    &GameBrowserPlatformState::set_filter)
          .build();
  return type;
}

std::shared_ptr<GameBrowserPlatformState> GameBrowserPlatformState::create() {
  return std::make_shared<GameBrowserPlatformState>();
}

void GameBrowserPlatformState::set_folder_id(const Text& folder_id) {
  folder_id_ = folder_id;
  notify("folder-id");
}

void GameBrowserPlatformState::set_item_index(int item_index) {
  item_index_ = item_index;
  notify("item-index");
}

void GameBrowserPlatformState::set_filter(const Text& filter) {
  filter_ = filter;
  notify("filter");
}

}  // namespace Data
