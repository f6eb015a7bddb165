#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"
#include "libquillory/Object.h"

namespace Menus::Fields {

// A nested object, edited in place in an object menu of its own. Editing it never marks the
// field changed, so the owning menu does not write the object property back for it.
class ObjectField : public MenuItemField {
 public:
  static constexpr const char* VALUE_TEXT = "...";

  // A null object is refused with a critical message; the field then holds none.
  ObjectField(std::string id, std::string name, std::optional<std::string> help,
              std::shared_ptr<Quillory::Object> object);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Quillory::Object>& get_value() const { return value_; }
  // Another object replaces the held one and emits "changed"; the same object or none changes
  // nothing (none with a critical message). "value" is notified either way.
  void set_value(const std::shared_ptr<Quillory::Object>& object);

  std::string get_value_text() const override { return VALUE_TEXT; }
  int get_minimum_menu_value_text_length() const override { return 3; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return true; }
  // The object menu titled with the field's name; whether it was saved is not used.
  void activate(MenuSelector& selector) override;

 private:
  void store(const std::shared_ptr<Quillory::Object>& object);

  std::shared_ptr<Quillory::Object> value_;
};

}  // namespace Menus::Fields
