#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Browser/Selector.h"

namespace Browser {

// The sample list of the browser preview: three fixed items with the middle one selected.
class PreviewSelector : public Browser::Selector {
 public:
  PreviewSelector(int16_t xpos, int16_t ypos, std::shared_ptr<GameBrowserUI> ui);
  // Null, with a critical warning, without a look.
  static std::shared_ptr<PreviewSelector> create(int16_t xpos, int16_t ypos,
                                                 std::shared_ptr<GameBrowserUI> ui);

  void rebuild_items(int /*previous*/) override {}
  int get_itemcount() override { return 3; }
  std::string get_item_name(int index) override;
  std::string get_item_full_name(int index) override { return get_item_name(index); }
};

}  // namespace Browser
