#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Menus/ContainerKinds.h"
#include "Menus/MenuItem.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Object.h"
#include "libquillory/Property.h"
#include "libquillory/TypedEnumerable.h"
#include "libquillory/Value.h"

namespace Data {
class Color;
}
namespace Editors {
class ColorField;
}

namespace Menus {

namespace Fields {
class MenuItemField;
class BooleanField;
class IntegerField;
class UIntField;
class DoubleField;
class StringField;
class StringSelectionField;
class EnumField;
class FileField;
class FolderField;
class StringListField;
class ObjectField;
}  // namespace Fields

// Collects the fields (and, rarely, the action items) of one generated menu. Each add_ makes one
// field, appends it and hands it back, so the caller can keep it to read or watch it. A field's
// id is the property its value is written back to.
class MenuBuilder {
 public:
  using Help = std::optional<std::string>;
  using Text = std::optional<std::string>;
  using FieldSequence = Quillory::TypedEnumerable<std::shared_ptr<Fields::MenuItemField>>;
  using ActionSequence = Quillory::TypedEnumerable<std::shared_ptr<MenuItem>>;

  MenuBuilder();
  ~MenuBuilder();
  MenuBuilder(const MenuBuilder&) = delete;
  MenuBuilder& operator=(const MenuBuilder&) = delete;

  // Appends a ready-made field; null is refused with a critical message (and gives null).
  template <class F>
  std::shared_ptr<F> add_field(std::shared_ptr<F> field) {
    if (!append(field)) return nullptr;
    return field;
  }

  std::shared_ptr<Fields::BooleanField> add_bool(const std::string& id, const std::string& name,
                                                 const Help& help, bool value,
                                                 const std::string& true_text,
                                                 const std::string& false_text);
  std::shared_ptr<Fields::IntegerField> add_int(const std::string& id, const std::string& name,
                                                const Help& help, int value, int min_value,
                                                int max_value, int step);
  std::shared_ptr<Fields::UIntField> add_uint(const std::string& id, const std::string& name,
                                              const Help& help, unsigned value, unsigned min_value,
                                              unsigned max_value, unsigned step);
  std::shared_ptr<Fields::DoubleField> add_double(const std::string& id, const std::string& name,
                                                  const Help& help, double value, double min_value,
                                                  double max_value, double step,
                                                  unsigned precision);
  std::shared_ptr<Fields::StringField> add_string(const std::string& id, const std::string& name,
                                                  const Help& help, const Text& value,
                                                  const Text& character_mask_regex = std::nullopt,
                                                  const Text& value_mask_regex = std::nullopt);
  std::shared_ptr<Fields::StringSelectionField> add_string_selection(const std::string& id,
                                                                     const std::string& name,
                                                                     const Help& help,
                                                                     std::vector<std::string> items,
                                                                     const Text& value);
  // value holds a member of an enum type; anything else gives null (critical message).
  std::shared_ptr<Fields::EnumField> add_enum(const std::string& id, const std::string& name,
                                              const Help& help, const Quillory::Value& value);
  std::shared_ptr<Fields::FileField> add_file(const std::string& id, const std::string& name,
                                              const Help& help, const Text& value,
                                              const Text& file_extensions, const Text& root_path);
  std::shared_ptr<Fields::FolderField> add_folder(const std::string& id, const std::string& name,
                                                  const Help& help, const Text& value,
                                                  const Text& root_path);
  // The field edits a copy of the list; a null title gives "Edit List: " and the name.
  std::shared_ptr<Fields::StringListField> add_string_list(
      const std::string& id, const std::string& name, const Help& help,
      const std::shared_ptr<Quillory::Gee::List<std::string>>& value,
      const Text& title = std::nullopt);
  // The object is edited in place; null is refused with a critical message (and gives null).
  std::shared_ptr<Fields::ObjectField> add_object(const std::string& id, const std::string& name,
                                                  const Help& help,
                                                  const std::shared_ptr<Quillory::Object>& object);
  // A null colour starts the field black.
  std::shared_ptr<::Editors::ColorField> add_color(const std::string& id, const std::string& name,
                                                   const Help& help,
                                                   const std::shared_ptr<Data::Color>& color);

  // Action items in place of the object menu's own Cancel and Save.
  void add_save_item(const Help& name = std::nullopt, const Help& help = std::nullopt);
  void add_cancel_item(const Help& name = std::nullopt, const Help& help = std::nullopt);
  void add_quit_item(const Help& name = std::nullopt, const Help& help = std::nullopt);
  void add_save_and_quit_item(const Help& name = std::nullopt, const Help& help = std::nullopt);

  // In the order added.
  FieldSequence fields() const;
  // In the order added; the shared empty sequence when none was added.
  ActionSequence actions() const;
  bool get_has_action() const { return actions_ != nullptr; }

  // A field for every readable and writable property of the object, in the class's property
  // order; properties of kinds no field is made for are skipped with a debug message.
  void add_object_properties(Quillory::Object& object);
  // The field for one property (id: its name; label: its nick); null when the property is not
  // readable and writable, or of a kind no field is made for.
  std::shared_ptr<Fields::MenuItemField> add_object_property(Quillory::Object& object,
                                                             const Quillory::Property& property);
  std::shared_ptr<Fields::MenuItemField> add_object_property_by_name(Quillory::Object& object,
                                                                     std::string_view name);

  // One row of the table by which add_object_property picks a field for a property: the first
  // row whose test matches the property wins. `add` receives the builder, the property, its
  // name, the label and the property's current value.
  struct PropertyKind {
    const char* kind;
    bool (*matches)(const Quillory::Property& property);
    std::shared_ptr<Fields::MenuItemField> (*add)(MenuBuilder& builder,
                                                  const Quillory::Property& property,
                                                  const std::string& id, const std::string& label,
                                                  const Quillory::Value& value);
  };
  static const std::vector<PropertyKind>& property_kinds();

 private:
  bool append(const std::shared_ptr<Fields::MenuItemField>& field);
  void append_action(std::shared_ptr<MenuItem> item);

  std::shared_ptr<Quillory::Gee::ArrayList<std::shared_ptr<Fields::MenuItemField>>> fields_;
  std::shared_ptr<Quillory::Gee::ArrayList<std::shared_ptr<MenuItem>>> actions_;
};

}  // namespace Menus
