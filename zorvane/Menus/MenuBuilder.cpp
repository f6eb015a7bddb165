/*
 * Builds the fields and action items of a menu, either through explicit add calls or from an
 * object's properties. For generated fields, add_object_properties walks the property list,
 * add_object_property reads each current value and looks for the first matching row of the
 * property_kinds table, and that row calls back into one of the add methods. Fields reach the
 * shared list through append, which refuses null. Action items go into a second list that does not
 * exist until the first one is added, and get_has_action relies on that.
 */
#include "Menus/MenuBuilder.h"

#include <glib.h>

#include <algorithm>
#include <climits>

#include "Data/Color.h"
#include "Editors/ColorField.h"
#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/DoubleField.h"
#include "Menus/Fields/EnumField.h"
#include "Menus/Fields/FileField.h"
#include "Menus/Fields/FolderField.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/Fields/ObjectField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Fields/StringListField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/Fields/UIntField.h"

namespace Menus {

namespace {

using Quillory::Fundamental;
using Quillory::Property;
using Quillory::Type;
using Quillory::Value;
using FieldPtr = std::shared_ptr<Fields::MenuItemField>;

bool value_type_is(const Property& property, Fundamental kind) {
  return property.value_type().is_a(Type::fundamental_type(kind));
}

// The label of a generated field: the nick without leading white space, else the name.
std::string label_of(const Property& property) {
  const std::string& nick = property.nick();
  // A nick of two spaces and "Width" gives start 2 and the label "Width". An empty or all-blank
  // nick gives npos, so the property name is used. White space at the end is kept.
  const auto start = nick.find_first_not_of(" \t\n\v\f\r");
  return start == std::string::npos ? property.name() : nick.substr(start);
}

}  // namespace

// The order of the rows matters, because the search stops at the first match. The colour row has
// to stand before the object row: a colour is an object too, and would otherwise get the general
// object field. The table is built once, on the first call, and its lambdas capture nothing, so
// they convert to the plain function pointers of PropertyKind.
const std::vector<MenuBuilder::PropertyKind>& MenuBuilder::property_kinds() {
  static const std::vector<PropertyKind> kinds = {
      {"boolean", [](const Property& p) { return value_type_is(p, Fundamental::Boolean); },
       [](MenuBuilder& b, const Property&, const std::string& id, const std::string& label,
          const Value& v) -> FieldPtr {
         // Generated fields carry no help, so this row and the others pass nullopt for it.
         return b.add_bool(id, label, std::nullopt, v.get_bool(), "true", "false");
       }},
      {"enum", [](const Property& p) { return p.value_type().fundamental() == Fundamental::Enum; },
       [](MenuBuilder& b, const Property&, const std::string& id, const std::string& label,
          const Value& v) -> FieldPtr { return b.add_enum(id, label, std::nullopt, v); }},
      {"string", [](const Property& p) { return value_type_is(p, Fundamental::String); },
       [](MenuBuilder& b, const Property&, const std::string& id, const std::string& label,
          const Value& v) -> FieldPtr {
         // The two mask arguments are left at their defaults, so a generated string field gets no
         // character or value mask.
         return b.add_string(id, label, std::nullopt, v.get_string_or_empty());
       }},
      // The full range, whatever the property declares: the write reports a value it refuses.
      {"unsigned", [](const Property& p) { return value_type_is(p, Fundamental::UInt); },
       [](MenuBuilder& b, const Property&, const std::string& id, const std::string& label,
          const Value& v) -> FieldPtr {
         // With limits of 0 and UINT_MAX no unsigned value needs clamping, so the changed signal
         // in add_uint is not raised for a generated field.
         return b.add_uint(id, label, std::nullopt, v.get_uint(), 0u, UINT_MAX, 1u);
       }},
      {"colour", [](const Property& p) { return p.value_type().is_a(Data::Color::static_type()); },
       [](MenuBuilder& b, const Property&, const std::string& id, const std::string& label,
          const Value& v) -> FieldPtr {
         // A null colour may be passed on here, since add_color accepts it, whereas add_object in
         // the last row refuses a null object.
         return b.add_color(id, label, std::nullopt, v.get_object_as<Data::Color>());
       }},
      {"integer",
       [](const Property& p) { return p.value_type().fundamental() == Fundamental::Int; },
       [](MenuBuilder& b, const Property& p, const std::string& id, const std::string& label,
          const Value& v) -> FieldPtr {
         // These limits stay in force when the property declares no range.
         int min_value = INT_MIN;
         int max_value = INT_MAX;
         if (const auto& range = p.options().int_range) {
           // The bounds are clamped as 64-bit numbers before the cast, since a declared bound may
           // not fit an int. A range of 0 to 5000000000 becomes 0 to 2147483647; casting the upper
           // bound directly would not keep its value.
           min_value = static_cast<int>(std::clamp<int64_t>(range->min, INT_MIN, INT_MAX));
           max_value = static_cast<int>(std::clamp<int64_t>(range->max, INT_MIN, INT_MAX));
         }
         return b.add_int(id, label, std::nullopt, v.get_int(), min_value, max_value, 1);
       }},
      // Any other object, lists included; the object field edits it in place.
      {"object",
       [](const Property& p) { return p.value_type().fundamental() == Fundamental::Object; },
       [](MenuBuilder& b, const Property&, const std::string& id, const std::string& label,
          const Value& v) -> FieldPtr {
         // A property whose object is null gets no field: add_object logs a critical message and
         // returns null.
         return b.add_object(id, label, std::nullopt, v.get_object());
       }},
  };
  return kinds;
}

// The field list exists from the start, so append and fields can use it without a null check. The
// action list is left null on purpose, as its presence is what get_has_action reports.
MenuBuilder::MenuBuilder()
    : fields_(
          std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<Fields::MenuItemField>>>()) {}

MenuBuilder::~MenuBuilder() = default;

// The result tells the add_field template whether to hand the field back or return null. Nothing
// is added to the list on failure.
bool MenuBuilder::append(const std::shared_ptr<Fields::MenuItemField>& field) {
  if (!field) {
    g_critical("MenuBuilder::add_field: assertion 'field != NULL' failed");
    return false;
  }
  fields_->add(field);
  return true;
}

void MenuBuilder::append_action(std::shared_ptr<MenuItem> item) {
  // Creating the list here, and nowhere else, keeps get_has_action false until an item is really
  // added.
  if (!actions_) actions_ = std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<MenuItem>>>();
  actions_->add(std::move(item));
}

std::shared_ptr<Fields::BooleanField> MenuBuilder::add_bool(const std::string& id,
                                                            const std::string& name,
                                                            const Help& help, bool value,
                                                            const std::string& true_text,
                                                            const std::string& false_text) {
  // add_field is a template, so the pointer comes back with its own type and the caller can use
  // BooleanField methods without a cast. The other add methods rely on the same thing.
  return add_field(
      std::make_shared<Fields::BooleanField>(id, name, help, value, true_text, false_text));
}

std::shared_ptr<Fields::IntegerField> MenuBuilder::add_int(const std::string& id,
                                                           const std::string& name,
                                                           const Help& help, int value,
                                                           int min_value, int max_value, int step) {
  return add_field(
      std::make_shared<Fields::IntegerField>(id, name, help, value, min_value, max_value, step));
}

std::shared_ptr<Fields::UIntField> MenuBuilder::add_uint(const std::string& id,
                                                         const std::string& name, const Help& help,
                                                         unsigned value, unsigned min_value,
                                                         unsigned max_value, unsigned step) {
  // The requested value is compared with what the field kept. With a maximum of 10, a value of 12
  // is kept as 10 and the changed signal is emitted, while 7 is kept as it is and nothing is
  // emitted. The signal is raised before the field is returned, so a handler that the caller
  // connects afterwards does not hear it.
  auto field = add_field(
      std::make_shared<Fields::UIntField>(id, name, help, value, min_value, max_value, step));
  // The unsigned field starts unchanged even when it clamped; an editor stores what its row
  // shows, so here a clamped value is a change, as it is for the other number fields.
  if (field->get_value() != value) field->signal_changed().emit();
  return field;
}

std::shared_ptr<Fields::DoubleField> MenuBuilder::add_double(const std::string& id,
                                                             const std::string& name,
                                                             const Help& help, double value,
                                                             double min_value, double max_value,
                                                             double step, unsigned precision) {
  return add_field(std::make_shared<Fields::DoubleField>(id, name, help, value, min_value,
                                                         max_value, step, precision));
}

std::shared_ptr<Fields::StringField> MenuBuilder::add_string(const std::string& id,
                                                             const std::string& name,
                                                             const Help& help, const Text& value,
                                                             const Text& character_mask_regex,
                                                             const Text& value_mask_regex) {
  return add_field(std::make_shared<Fields::StringField>(id, name, help, value,
                                                         character_mask_regex, value_mask_regex));
}

std::shared_ptr<Fields::StringSelectionField> MenuBuilder::add_string_selection(
    const std::string& id, const std::string& name, const Help& help,
    std::vector<std::string> items, const Text& value) {
  return add_field(
      std::make_shared<Fields::StringSelectionField>(id, name, help, std::move(items), value));
}

std::shared_ptr<Fields::EnumField> MenuBuilder::add_enum(const std::string& id,
                                                         const std::string& name, const Help& help,
                                                         const Quillory::Value& value) {
  // create can return null when the value is no enum member. add_field then refuses the null and
  // passes it on to the caller, so nothing is appended.
  return add_field(Fields::EnumField::create(id, name, help, value));
}

std::shared_ptr<Fields::FileField> MenuBuilder::add_file(const std::string& id,
                                                         const std::string& name, const Help& help,
                                                         const Text& value,
                                                         const Text& file_extensions,
                                                         const Text& root_path) {
  return add_field(
      std::make_shared<Fields::FileField>(id, name, help, value, file_extensions, root_path));
}

std::shared_ptr<Fields::FolderField> MenuBuilder::add_folder(const std::string& id,
                                                             const std::string& name,
                                                             const Help& help, const Text& value,
                                                             const Text& root_path) {
  return add_field(std::make_shared<Fields::FolderField>(id, name, help, value, root_path));
}

std::shared_ptr<Fields::StringListField> MenuBuilder::add_string_list(
    const std::string& id, const std::string& name, const Help& help,
    const std::shared_ptr<Quillory::Gee::List<std::string>>& value, const Text& title) {
  // The list has to be checked here, before the field is made. make_shared never returns null, so
  // the check in append would not notice a missing list.
  if (!value) {
    g_critical("MenuBuilder::add_string_list: assertion 'value != NULL' failed");
    return nullptr;
  }
  return add_field(std::make_shared<Fields::StringListField>(id, name, help, value, title));
}

std::shared_ptr<Fields::ObjectField> MenuBuilder::add_object(
    const std::string& id, const std::string& name, const Help& help,
    const std::shared_ptr<Quillory::Object>& object) {
  // As with the string list, append only sees the finished field, so a null object has to be
  // turned away before the field is constructed.
  if (!object) {
    g_critical("MenuBuilder::add_object: assertion 'obj != NULL' failed");
    return nullptr;
  }
  return add_field(std::make_shared<Fields::ObjectField>(id, name, help, object));
}

std::shared_ptr<::Editors::ColorField> MenuBuilder::add_color(
    const std::string& id, const std::string& name, const Help& help,
    const std::shared_ptr<Data::Color>& color) {
  return add_field(std::make_shared<::Editors::ColorField>(id, name, help, color));
}

void MenuBuilder::add_save_item(const Help& name, const Help& help) {
  // A missing name is passed on as it is; the MenuItem constructor then fills in the display name
  // of the action type. The cancel and quit items work the same way.
  append_action(MenuItem::create_save_item(name, help));
}

void MenuBuilder::add_cancel_item(const Help& name, const Help& help) {
  append_action(MenuItem::create_cancel_item(name, help));
}

void MenuBuilder::add_quit_item(const Help& name, const Help& help) {
  append_action(MenuItem::create_quit_item(name, help));
}

void MenuBuilder::add_save_and_quit_item(const Help& name, const Help& help) {
  // Here create_save_and_quit_item itself supplies the label when no name is given, before the
  // item is constructed.
  append_action(MenuItem::create_save_and_quit_item(name, help));
}

MenuBuilder::FieldSequence MenuBuilder::fields() const {
  // The cast to the collection interface adds an owner to the same list and copies no elements.
  return FieldSequence(
      std::static_pointer_cast<Quillory::Gee::Collection<std::shared_ptr<Fields::MenuItemField>>>(
          fields_));
}

MenuBuilder::ActionSequence MenuBuilder::actions() const {
  // Callers can loop over the result without asking get_has_action first.
  if (!actions_) return ActionSequence::empty();
  return ActionSequence(
      std::static_pointer_cast<Quillory::Gee::Collection<std::shared_ptr<MenuItem>>>(actions_));
}

void MenuBuilder::add_object_properties(Quillory::Object& object) {
  // A copy: building a field may register further types.
  const std::vector<const Property*> properties = object.get_type().list_properties();
  // The returned field is ignored, so a property that yields null is passed over and the ones
  // after it still get their fields.
  for (const Property* property : properties) add_object_property(object, *property);
}

std::shared_ptr<Fields::MenuItemField> MenuBuilder::add_object_property(
    Quillory::Object& object, const Quillory::Property& property) {
  // This test comes before the read below, so get_property is not called for a property that lacks
  // read or write access. Such a property is skipped without a message.
  if (!property.readable_and_writable()) return nullptr;
  const Value value = object.get_property(property);
  // The table rows are chosen by the declared type and then use typed getters on the value, so a
  // value that holds something else must be stopped before it reaches them.
  if (!value.holds(property.value_type())) return nullptr;
  const std::string label = label_of(property);
  for (const PropertyKind& kind : property_kinds()) {
    // The first match ends the search even if its add function returns null, so a null object is
    // not tried against later rows. The property name becomes the field's id, which ties the
    // edited value to the property it is written back to.
    if (kind.matches(property)) return kind.add(*this, property, property.name(), label, value);
  }
  // Reached when no row matched. A double property ends up here, as the table has no row for one;
  // add_double serves explicit calls.
  g_debug("MenuBuilder:118: unsupported property type: %s", property.value_type().name().c_str());
  return nullptr;
}

std::shared_ptr<Fields::MenuItemField> MenuBuilder::add_object_property_by_name(
    Quillory::Object& object, std::string_view name) {
  const Property* property = object.get_type().find_property(name);
  // An unknown name gives null without a message, so a caller cannot tell it from a property that
  // was skipped.
  if (!property) return nullptr;
  return add_object_property(object, *property);
}

}  // namespace Menus
