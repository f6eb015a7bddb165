/*
 * Shows a modal list on behalf of a chooser layer and gives back the picked value, or null when
 * the user cancels or there is nothing to pick. The caller owns the chooser and the has_selector
 * flag, which must live as long as the chooser does, since it tells a later run that the pop-up's
 * id is already taken.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "Layers/Controls/ValueSelector.h"
#include "Layers/Layer.h"
#include "Menus/ChooserHeader.h"

namespace Browser::ChooserPopup {

// Width of the pop-up in characters: the longest text in bytes, at least 10.
inline int width_in_characters(const std::vector<std::string>& texts) {
  // Starting at 10 also covers an empty list; texts of 4 and 14 bytes give 14.
  std::size_t longest = 10;
  for (const auto& text : texts) longest = std::max(longest, text.size());
  return static_cast<int>(longest);
}

// The shared run of both choosers: the pop-up under the title bar, modal over a backdrop.
template <typename G>
std::shared_ptr<G> run(Layers::Layer& chooser, bool& has_selector,
                       std::vector<std::shared_ptr<G>> values,
                       const std::function<std::string(const G&)>& naming, unsigned initial,
                       uint8_t alpha, uint32_t rgb) {
  InterfaceHelper& helper = InterfaceHelper::get();
  std::vector<std::string> texts;
  for (const auto& value : values) texts.push_back(naming(*value));
  int16_t width =
      static_cast<int16_t>(helper.get_monospaced_font_width(width_in_characters(texts)) + 15);
  // A width of 215 on a 640 pixel screen gives x = 212.
  int16_t x = static_cast<int16_t>((helper.get_screen_width() - width) / 2);
  std::string id = chooser.get_id() + "_selector";
  using Popup = Layers::Controls::ValueSelector<std::shared_ptr<G>>;
  // The naming function is captured by value because the pop-up stays a child of the chooser after
  // this call returns.
  auto popup = std::make_shared<Popup>(
      id, x, 100, width, [naming](const std::shared_ptr<G>& value) { return naming(*value); },
      values, initial);
  popup->set_can_select_single_item(true);
  if (has_selector)
    chooser.replace_layer(id, popup);
  else
    chooser.add_layer(popup);
  has_selector = true;
  popup->ensure_selection();
  // The chooser itself goes on the stack with the pop-up inside it, hence run_no_push. The pop
  // comes before the result is looked at, so both returns leave the stack balanced.
  helper.push_layer(chooser.shared_from_this(), alpha, rgb);
  unsigned index = popup->run_no_push();
  helper.pop_layer();
  // The index counts only after a real choice, and an empty list would make at() throw.
  if (popup->get_was_canceled() || values.empty()) return nullptr;
  return values.at(index);
}

// A white frame one pixel outside the title bar.
inline void draw_frame(Layers::Layer& chooser, const Menus::ChooserHeader& header) {
  chooser.draw_rectangle_outline(
      static_cast<int16_t>(header.get_xpos() - 1), static_cast<int16_t>(header.get_ypos() - 1),
      static_cast<int16_t>(header.get_width() + 2), static_cast<int16_t>(header.get_height() + 2),
      InterfaceHelper::get().get_white_color(), 255);
}

}  // namespace Browser::ChooserPopup
