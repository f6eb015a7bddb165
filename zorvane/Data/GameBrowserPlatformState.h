#pragma once

#include <optional>
#include <string>

#include "libquillory/Object.h"

namespace Data {

// How one platform's game list looked when the browser last left it.
class GameBrowserPlatformState : public Quillory::Object {
 public:
  using Text = std::optional<std::string>;

  GameBrowserPlatformState() = default;
  static std::shared_ptr<GameBrowserPlatformState> create();

  // "DataGameBrowserPlatformState"; properties "folder-id", "item-index", "filter".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The unique name of the game folder that was open.
  const Text& get_folder_id() const { return folder_id_; }
  void set_folder_id(const Text& folder_id);
  int get_item_index() const { return item_index_; }
  void set_item_index(int item_index);
  const Text& get_filter() const { return filter_; }
  void set_filter(const Text& filter);

 private:
  Text folder_id_;
  int item_index_ = 0;
  Text filter_;
};

}  // namespace Data
