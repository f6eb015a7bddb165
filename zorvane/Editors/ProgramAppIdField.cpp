/*
 * Edits the text by which a program's application is identified, either an exact id or a pattern.
 * The id type steers the field: for exact ids, activation opens the application chooser, and for
 * other types a text entry over the row's value; validation compiles the text when the type is a
 * regex. Setters keep the text as given, while activation strips surrounding blanks before storing
 * it. Changes to the text go through change_value, which emits "changed" when it differs.
 */
#include "Editors/ProgramAppIdField.h"

#include <glib.h>

#include "Data/Packages/AppItem.h"
#include "Data/Packages/PndData.h"
#include "Data/Provider.h"
#include "Layers/Controls/PndAppChooser.h"
#include "Layers/Controls/TextEntry.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

using Data::Packages::AppIdType;

namespace Editors {

namespace {

// Cuts blanks from both ends and keeps those inside. For " ab " the first kept position is 1 and
// the last is 2, so 2 - 1 + 1 = 2 characters remain.
std::string strip(const std::string& text) {
  const char* blanks = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(blanks);
  // Text of blanks alone has no first position to cut from, so it is answered here; past this line
  // a last position is certain to exist.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

ProgramAppIdField::ProgramAppIdField(std::string id, std::string name,
                                     std::optional<std::string> help, AppIdType app_id_type,
                                     const std::optional<std::string>& value)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      value_(value.value_or("")),
      app_id_type_(app_id_type) {
  notify("app-id-type");
}

std::shared_ptr<ProgramAppIdField> ProgramAppIdField::create(
    std::string id, std::string name, std::optional<std::string> help, AppIdType app_id_type,
    const std::optional<std::string>& value) {
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  return std::make_shared<ProgramAppIdField>(std::move(id), std::move(name), std::move(help),
                                             app_id_type, value);
}

Quillory::Type ProgramAppIdField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramAppIdField, Menus::Fields::MenuItemField>(
          "FieldsProgramAppIdField")
          .property(
              "value",
              [](const ProgramAppIdField& field) -> std::optional<std::string> {
                return field.get_value();
              },
              [](ProgramAppIdField& field, std::optional<std::string> text) {
                field.set_value(text);
              })
          .property("app-id-type", &ProgramAppIdField::get_app_id_type,
                    &ProgramAppIdField::set_app_id_type)
          .build();
  return type;
}

bool ProgramAppIdField::change_value(const std::optional<std::string>& text) {
  // An unset text is refused and the old one stays; "" is accepted and empties the field.
  if (!text) {
    g_critical("ProgramAppIdField: assertion 'value != NULL' failed");
    return false;
  }
  if (*text == value_) return false;
  value_ = *text;
  signal_changed().emit();
  return true;
}

void ProgramAppIdField::set_value(const std::optional<std::string>& text) {
  change_value(text);
  notify("value");
}

void ProgramAppIdField::set_app_id_type(AppIdType type) {
  // The text is kept as it is and not checked against the new type; the type takes effect at the
  // next validation or activation.
  app_id_type_ = type;
  notify("app-id-type");
}

Quillory::Value ProgramAppIdField::get_field_value() const {
  return Quillory::Value::from_string(value_);
}

void ProgramAppIdField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_string());
}

// Blanks alone count as no value, even though value_ may hold them.
bool ProgramAppIdField::has_value() const { return !strip(value_).empty(); }

bool ProgramAppIdField::do_validation() {
  // This comes before the regex check because a text of blanks would compile as a valid pattern.
  if (!has_value()) {
    signal_error().emit(get_name() + " is required.");
    return false;
  }
  if (app_id_type_ == AppIdType::REGEX) {
    GError* error = nullptr;
    // The pattern is compiled just to learn whether GLib accepts it, and is released again below.
    // On failure the result is null and the error has to be freed, which g_clear_error does.
    GRegex* regex = g_regex_new(value_.c_str(), GRegexCompileFlags(0), GRegexMatchFlags(0), &error);
    if (!regex) {
      g_clear_error(&error);
      signal_error().emit("Invalid regex: " + value_);
      return false;
    }
    g_regex_unref(regex);
  }
  return true;
}

void ProgramAppIdField::activate(Menus::MenuSelector& selector) {
  std::optional<std::string> text;
  if (app_id_type_ == AppIdType::EXACT) {
    auto index = Data::pnd_data();
    std::shared_ptr<Data::Packages::AppItem> current;
    // A stored text that matches no application leaves current null, so the chooser starts without
    // a selection to show.
    if (index && !value_.empty()) current = index->get_app(value_, std::nullopt, AppIdType::EXACT);
    auto chooser = std::make_shared<Layers::Controls::PndAppChooser>("app_chooser", "Choose App");
    auto app = chooser->run(current);
    // Giving up the chooser, or picking an application without an id, leaves the stored text
    // alone.
    if (!app || !app->get_id()) return;
    text = *app->get_id();
  } else {
    const std::optional<SDL_Rect> rect = selector.get_selected_item_value_entry_rect();
    // Without a rectangle for the row's value there is no place to put the entry, so nothing is
    // edited.
    if (!rect) return;
    auto entry = std::make_shared<Layers::Controls::TextEntry>(get_id() + "_entry", rect->x,
                                                               rect->y, rect->w, value_);
    text = entry->run(128, 0);
  }
  // Entering " foo " stores "foo". If the stripped text equals the stored one, the row is not
  // redrawn.
  if (!change_value(strip(*text))) return;
  selector.update_selected_item_value();
  selector.update(true);
}

}  // namespace Editors
