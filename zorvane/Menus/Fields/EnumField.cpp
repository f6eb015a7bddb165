/*
 * Holds an enum value as a position in two parallel lists, nicks_ and numbers_, filled once from
 * the members of the type. Stepping, setting and the pop-up all move that position through
 * change_position(), and the text and the value are read back by index. An enum without members
 * leaves both lists empty and the position at 0, which the readers check before indexing.
 */
#include "Menus/Fields/EnumField.h"

#include <glib.h>

#include <algorithm>

#include "InterfaceHelper.h"
#include "Layers/Controls/ValueSelector.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

EnumField::EnumField(std::string id, std::string name, std::optional<std::string> help,
                     Quillory::Type enum_type, int64_t number)
    : MenuItemField(std::move(id), std::move(name), std::move(help)), enum_type_(enum_type) {
  // position_ keeps its initial 0 when no member has the given number, so the field then starts on
  // the first member without emitting "changed".
  int position = 0;
  for (const Quillory::EnumMember& member : enum_type_.members()) {
    // Among members sharing the number the last one wins.
    if (member.value == number) position_ = position;
    nicks_.push_back(member.nick);
    numbers_.push_back(member.value);
    // The longest nick sets the minimum text length, so the need does not vary with the member
    // shown.
    longest_nick_ = std::max(longest_nick_, InterfaceHelper::count_chars(member.nick));
    ++position;
  }
}

std::shared_ptr<EnumField> EnumField::create(std::string id, std::string name,
                                             std::optional<std::string> help,
                                             const Quillory::Value& enum_value) {
  // Checked first because the constructor reads the members of the type and get_enum() reads the
  // number.
  if (!enum_value.type().is_enum()) {
    g_critical("EnumField: '%s' was given %s, not an enum value.", id.c_str(),
               enum_value.to_debug_string().c_str());
    return nullptr;
  }
  // std::make_shared cannot reach the protected constructor, so a local subclass with a public one
  // passes the arguments on. get_type() is not overridden and still gives EnumField's type.
  struct Made : EnumField {
    Made(std::string i, std::string n, std::optional<std::string> h, Quillory::Type t, int64_t v)
        : EnumField(std::move(i), std::move(n), std::move(h), t, v) {}
  };
  return std::make_shared<Made>(std::move(id), std::move(name), std::move(help), enum_value.type(),
                                enum_value.get_enum());
}

Quillory::Type EnumField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<EnumField, MenuItemField>("MenusFieldsEnumField")
          .property("value", &EnumField::get_value, &EnumField::set_value)
          .build();
  return type;
}

int EnumField::get_value() const {
  return numbers_.empty() ? 0 : static_cast<int>(numbers_[position_]);
}

// The position is not checked against the lists, so callers must pass a valid index, or 0 for an
// enum without members.
bool EnumField::change_position(int position) {
  if (position == position_) return false;
  position_ = position;
  signal_changed().emit();
  return true;
}

// The search takes the first match, while the constructor takes the last. With the numbers 0, 1,
// 1, set_value(1) moves to position 1, but a field created with 1 starts at position 2.
void EnumField::set_value(int number) {
  auto it = std::find(numbers_.begin(), numbers_.end(), number);
  change_position(it == numbers_.end() ? 0 : static_cast<int>(it - numbers_.begin()));
  notify("value");
}

std::string EnumField::get_value_text() const {
  return nicks_.empty() ? std::string() : nicks_[position_];
}

// Passes on the full 64-bit number, where get_value() narrows it to int.
Quillory::Value EnumField::get_field_value() const {
  return Quillory::Value::from_enum(enum_type_, numbers_.empty() ? 0 : numbers_[position_]);
}

void EnumField::set_field_value(const Quillory::Value& value) {
  set_value(static_cast<int>(value.as_int64()));
}

// At the first member the left side is false, so nothing is emitted and the key counts as not
// handled.
bool EnumField::select_previous() { return position_ > 0 && change_position(position_ - 1); }

bool EnumField::select_next() {
  return position_ + 1 < static_cast<int>(numbers_.size()) && change_position(position_ + 1);
}

void EnumField::activate(MenuSelector& selector) {
  const std::optional<SDL_Rect> rect = selector.get_selected_item_value_entry_rect();
  // With one member or none there is nothing to pick, so no pop-up opens and the cell is not
  // repainted.
  if (!rect || numbers_.size() <= 1) return;
  edit_on_value_cell(selector, [this](const SDL_Rect& cell) {
    // The pop-up lists positions instead of numbers, so members that share a number can still be
    // picked separately. Entry i holds i, which makes a row of the pop-up and a position in the
    // lists the same thing.
    std::vector<int> positions;
    for (int i = 0; i < static_cast<int>(nicks_.size()); ++i) positions.push_back(i);
    auto popup = std::make_shared<Layers::Controls::ValueSelector<int>>(
        get_id() + "_selector", cell.x, cell.y, cell.w,
        [this](const int& position) { return nicks_[position]; }, std::move(positions),
        static_cast<unsigned>(position_));
    change_position(static_cast<int>(popup->run(128, 0)));
  });
}

}  // namespace Menus::Fields
