/*
 * Keeps a list of strings and the index of the chosen one, with -1 for no choice. Text setters
 * look the index up and, like stepping and the popup, move it through change_index, which emits
 * "changed" only when it differs. The constructor and set_items set the index directly. Since
 * get_value indexes items_ unchecked, a non-negative index must lie inside the list, and
 * change_index leaves that check to its callers.
 */
#include "Menus/Fields/StringSelectionField.h"

#include <algorithm>

#include "InterfaceHelper.h"
#include "Layers/Controls/StringSelector.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

StringSelectionField::StringSelectionField(std::string id, std::string name,
                                           std::optional<std::string> help,
                                           std::vector<std::string> items,
                                           const std::optional<std::string>& value)
    : MenuItemField(std::move(id), std::move(name), std::move(help)), items_(std::move(items)) {
  // One pass finds both the longest item and the choice. The test for a negative index keeps the
  // first match: with "A", "B", "A" and the value "A", index 0 wins over 2.
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    longest_item_ = std::max(longest_item_, InterfaceHelper::count_chars(items_[i]));
    if (selected_index_ < 0 && value && items_[i] == *value) selected_index_ = i;
  }
}

Quillory::Type StringSelectionField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<StringSelectionField, MenuItemField>("MenusFieldsStringSelectionField")
          .property("value", &StringSelectionField::get_value, &StringSelectionField::set_value)
          .build();
  return type;
}

std::optional<std::string> StringSelectionField::get_value() const {
  if (selected_index_ < 0) return std::nullopt;
  return items_[selected_index_];
}

void StringSelectionField::set_value(const std::optional<std::string>& text) {
  change_value(text);
  notify("value");
}

bool StringSelectionField::change_index(int index) {
  if (index == selected_index_) return false;
  selected_index_ = index;
  signal_changed().emit();
  return true;
}

bool StringSelectionField::change_value(const std::optional<std::string>& text) {
  if (!text) return change_index(-1);
  auto it = std::find(items_.begin(), items_.end(), *text);
  if (it == items_.end()) return false;
  return change_index(static_cast<int>(it - items_.begin()));
}

void StringSelectionField::set_items(std::vector<std::string> items) {
  // Copied before items_ is replaced, because get_value reads the text out of the old list.
  const std::optional<std::string> chosen = get_value();
  items_ = std::move(items);
  // Reset without change_index, so that the whole replacement emits one signal, at the end.
  selected_index_ = -1;
  longest_item_ = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    longest_item_ = std::max(longest_item_, InterfaceHelper::count_chars(items_[i]));
    if (selected_index_ < 0 && chosen && items_[i] == *chosen) selected_index_ = i;
  }
  signal_changed().emit();
}

void StringSelectionField::add_item(std::string item) {
  // Counted before item is moved from. Appending leaves the chosen index valid, so nothing is
  // emitted.
  longest_item_ = std::max(longest_item_, InterfaceHelper::count_chars(item));
  items_.push_back(std::move(item));
}

std::string StringSelectionField::get_value_text() const { return get_value().value_or(""); }

Quillory::Value StringSelectionField::get_field_value() const {
  return Quillory::Value::from_string(get_value());
}

void StringSelectionField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_string());
}

bool StringSelectionField::do_validation() {
  if (items_.empty() || selected_index_ >= 0 || allow_no_choice_) return true;
  signal_error().emit(format_message("%s not selected.", get_name().c_str()));
  return false;
}

bool StringSelectionField::select_previous() {
  if (items_.empty()) return false;
  if (selected_index_ < 0) return change_index(0);
  // From index 2 this moves to 1; at 0 the left side fails, so stepping never turns the index into
  // -1.
  return selected_index_ > 0 && change_index(selected_index_ - 1);
}

bool StringSelectionField::select_next() {
  if (items_.empty()) return false;
  if (selected_index_ < 0) return change_index(0);
  return selected_index_ + 1 < static_cast<int>(items_.size()) && change_index(selected_index_ + 1);
}

void StringSelectionField::activate(MenuSelector& selector) {
  if (items_.empty()) return;
  // With one item there is nothing to pick from, so no popup opens; select_next takes the item if
  // it is not chosen yet.
  if (items_.size() == 1) {
    if (selected_index_ == 0) return;
    select_next();
    selector.update_selected_item_value();
    selector.update(true);
    return;
  }
  edit_on_value_cell(selector, [this](const SDL_Rect& rect) {
    // The selector is given an unsigned row, so -1 becomes 0 first; cast as it is, it would be a
    // huge number.
    auto popup = std::make_shared<Layers::Controls::StringSelector>(
        get_id() + "_selector", rect.x, rect.y, rect.w, items_,
        static_cast<unsigned>(std::max(selected_index_, 0)));
    const unsigned chosen = popup->run(128, 0);
    // A cancel hands back the starting row, which is the first item when nothing was chosen.
    if (!popup->get_was_canceled()) change_index(static_cast<int>(chosen));
  });
}

}  // namespace Menus::Fields
