/*
 * Supplies a fixed sample list to the selector base, which does the selection and drawing.
 */
#include "Browser/PreviewSelector.h"

#include <glib.h>

namespace Browser {

namespace {

constexpr const char* kItems[] = {"Item 1", "Selected Item", "Item 3"};

}  // namespace

PreviewSelector::PreviewSelector(int16_t xpos, int16_t ypos, std::shared_ptr<GameBrowserUI> ui)
    : Selector("preview_selector", xpos, ypos, std::move(ui)) {
  set_selected_index(1);
}

std::shared_ptr<PreviewSelector> PreviewSelector::create(int16_t xpos, int16_t ypos,
                                                         std::shared_ptr<GameBrowserUI> ui) {
  // Refused here because the base constructor would accept null and silently use the shared look
  // instead.
  g_return_val_if_fail(ui != nullptr, nullptr);
  return std::make_shared<PreviewSelector>(xpos, ypos, std::move(ui));
}

std::string PreviewSelector::get_item_name(int index) {
  // Any index outside 0 to 2 gives an empty name.
  if (index < 0 || index >= 3) return {};
  return kItems[index];
}

}  // namespace Browser
