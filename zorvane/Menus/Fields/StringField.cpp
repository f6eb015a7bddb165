/*
 * Keeps an optional text and edits it in a text entry placed over the value cell. Both setters and
 * the entry's result pass through store, which refuses none and emits "changed" for any text
 * without comparing it to the old one. After construction value_ can therefore go from none to a
 * text but never back.
 */
#include "Menus/Fields/StringField.h"

#include <glib.h>

#include "Layers/Controls/TextEntry.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

StringField::StringField(std::string id, std::string name, std::optional<std::string> help,
                         std::optional<std::string> value,
                         std::optional<std::string> character_mask_regex,
                         std::optional<std::string> value_mask_regex)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      value_(std::move(value)),
      character_mask_(std::move(character_mask_regex)),
      value_mask_(std::move(value_mask_regex)) {}

Quillory::Type StringField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<StringField, MenuItemField>("MenusFieldsStringField")
          .property("value", &StringField::get_value, &StringField::set_value)
          .build();
  return type;
}

void StringField::store(const std::optional<std::string>& text) {
  if (!text) {
    g_critical("StringField: '%s' was given no text.", get_id().c_str());
    return;
  }
  value_ = text;
  signal_changed().emit();
}

void StringField::set_value(const std::optional<std::string>& text) {
  store(text);
  notify("value");
}

// No "value" notification follows here, unlike set_value.
void StringField::set_field_value(const Quillory::Value& value) { store(value.get_string()); }

bool StringField::has_value() const { return has_text(value_); }

void StringField::activate(MenuSelector& selector) {
  edit_on_value_cell(selector, [this](const SDL_Rect& rect) {
    auto entry = std::make_shared<Layers::Controls::TextEntry>(
        get_id() + "_entry", rect.x, rect.y, rect.w, value_, character_mask_, value_mask_);
    // A rejected text is only logged at debug level; this handler does not pass it on to
    // signal_error.
    entry->signal_validation_error().connect([this] {
      g_debug("StringField:35: %s is not valid for some reason...", get_name().c_str());
    });
    // Should the entry end with none, store logs it and the earlier text stays.
    store(entry->run(128, 0));
  });
}

}  // namespace Menus::Fields
