/*
 * Offers the catalogue's package ids, with "None" ahead of them, as a menu row that can be stepped
 * through or picked from a popup. The constructor builds the entries once, so packages added to
 * the catalogue later do not appear. The selection is an index into those entries, with 0 meaning
 * "None"; after construction it is written in change_index alone, which emits "changed" on a real
 * move.
 */
#include "Editors/PndSelectionField.h"

#include <glib.h>

#include <algorithm>

#include "Data/Packages/PndData.h"
#include "Data/Packages/PndItem.h"
#include "Layers/Controls/StringSelector.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

PndSelectionField::PndSelectionField(std::string id, std::string name,
                                     std::optional<std::string> help,
                                     std::shared_ptr<Data::Packages::PndData> data,
                                     const std::optional<std::string>& value)
    : MenuItemField(std::move(id), std::move(name), std::move(help)), data_(std::move(data)) {
  // This entry must stay first: the tests for index 0 in the other methods rely on it.
  entries_.push_back(NONE_ENTRY);
  if (data_) {
    for (const auto& pnd : data_->get_all_pnds()) {
      const auto& pnd_id = pnd->get_pnd_id();
      // A package without an id could not be selected by text, so it gets no entry.
      if (!pnd_id) continue;
      // The search skips row 0, so a package id is compared with other package ids and not with
      // the "None" label. Ids "a", "b", "a" give the entries "None", "a", "b".
      if (std::find(entries_.begin() + 1, entries_.end(), *pnd_id) == entries_.end())
        entries_.push_back(*pnd_id);
    }
  }
  if (!value) return;
  auto found = std::find(entries_.begin() + 1, entries_.end(), *value);
  // With the entries "None", "a", "b", the value "b" gives index 2. An id that is not found leaves
  // the index at 0, and no signal is emitted during construction.
  if (found != entries_.end()) selected_index_ = static_cast<int>(found - entries_.begin());
}

std::shared_ptr<PndSelectionField> PndSelectionField::create(
    std::string id, std::string name, std::optional<std::string> help,
    std::shared_ptr<Data::Packages::PndData> data, const std::optional<std::string>& value) {
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  // The constructor would accept a null catalogue and offer "None" alone; create refuses it.
  g_return_val_if_fail(data != nullptr, nullptr);
  return std::make_shared<PndSelectionField>(std::move(id), std::move(name), std::move(help),
                                             std::move(data), value);
}

Quillory::Type PndSelectionField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PndSelectionField, Menus::Fields::MenuItemField>(
          "FieldsPndSelectionField")
          .property("value", &PndSelectionField::get_value,
                    [](PndSelectionField& field, std::optional<std::string> text) {
                      // The setter takes an optional so that an unset text reaches set_value as
                      // such and is refused there, not turned into "".
                      field.set_value(text);
                    })
          .build();
  return type;
}

std::string PndSelectionField::get_value() const {
  return selected_index_ > 0 ? entries_[selected_index_] : std::string();
}

std::shared_ptr<Data::Packages::PndItem> PndSelectionField::get_selected_pnd() const {
  if (selected_index_ <= 0 || !data_) return nullptr;
  return data_->get_pnd(entries_[selected_index_]);
}

bool PndSelectionField::change_index(int index) {
  // Callers must pass an index within entries_, as the range is not checked here.
  if (index == selected_index_) return false;
  selected_index_ = index;
  signal_changed().emit();
  return true;
}

bool PndSelectionField::change_value(const std::optional<std::string>& text) {
  if (!text) {
    g_critical("PndSelectionField: assertion 'value != NULL' failed");
    return false;
  }
  // Unlike the constructor's search, this one includes row 0, so the text "None" selects that row.
  auto found = std::find(entries_.begin(), entries_.end(), *text);
  if (found == entries_.end()) return false;
  return change_index(static_cast<int>(found - entries_.begin()));
}

void PndSelectionField::set_value(const std::optional<std::string>& text) {
  change_value(text);
  notify("value");
}

Quillory::Value PndSelectionField::get_field_value() const {
  return Quillory::Value::from_string(get_value());
}

void PndSelectionField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_string());
}

bool PndSelectionField::select_previous() {
  // On row 0 the first test fails and false is returned without a signal.
  return selected_index_ > 0 && change_index(selected_index_ - 1);
}

bool PndSelectionField::select_next() {
  // With three entries, index 1 can move to 2, but at 2 the test 3 < 3 fails and the selection
  // stays. The cast keeps the comparison between signed numbers.
  return selected_index_ + 1 < static_cast<int>(entries_.size()) &&
         change_index(selected_index_ + 1);
}

void PndSelectionField::activate(Menus::MenuSelector& selector) {
  edit_on_value_cell(selector, [this](const SDL_Rect& rect) {
    auto popup = std::make_shared<Layers::Controls::StringSelector>(
        get_id() + "_selector", rect.x, rect.y, rect.w, entries_,
        static_cast<unsigned>(selected_index_));
    // A cancel hands back the starting row, which changes nothing.
    change_index(static_cast<int>(popup->run(128, 0)));
  });
}

}  // namespace Editors
