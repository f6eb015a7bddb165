#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Menu.h"
#include "libquillory/Object.h"
#include "libquillory/Property.h"
#include "libquillory/Value.h"

namespace Menus {

class MenuBrowserItem;
class ObjectEditor;

// The generated menu of one object: its fields come from the editor registered for the object's
// type, else from its readable and writable properties; a successful save writes the changed
// fields into the object. The editor lives as long as the menu. Field values reach the object only
// through a save, and when the menu ends without a successful one (Cancel, Escape, or a save that
// failed part way) every property it wrote is put back as it was before the first write.
class ObjectMenu : public Menu {
 public:
  // What a write replaced, to be put back.
  struct WrittenValue {
    const Quillory::Property* property;
    Quillory::Value old_value;
  };

  ObjectMenu(std::string name, std::optional<std::string> help,
             std::shared_ptr<Quillory::Object> object);
  ~ObjectMenu() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Edits the object modally in a menu browser titled title; true when it was saved.
  static bool edit(const std::string& title, const std::shared_ptr<Quillory::Object>& object);
  // A sub-menu item named name over an object menu titled title (name when none); every
  // opening builds fresh fields from the object's current state.
  static std::shared_ptr<MenuBrowserItem> get_browser_item(
      const std::string& name, const std::optional<std::string>& title,
      const std::optional<std::string>& help, const std::shared_ptr<Quillory::Object>& object);

  // Sets the property named by the field's id to the field's value. A refusal (no such
  // property, not writable, a value the property does not take) is reported on the field as
  // "%s could not be set." and answers false. With record, the value replaced by the first
  // write of each property is kept there.
  static bool write_field_into(Quillory::Object& object, Fields::MenuItemField& field,
                               std::vector<WrittenValue>* record);
  // write_field_into on this menu's object, recorded for put_back_written_values.
  bool write_field(Fields::MenuItemField& field);
  // Puts back, last write first, what the writes since the last successful save replaced.
  void put_back_written_values();

  const std::shared_ptr<Quillory::Object>& get_object() const { return object_; }
  // The object's editor; null for an object edited through its properties.
  ObjectEditor* get_editor() const { return editor_.get(); }
  bool get_was_saved() const { return was_saved_; }

  void populate_items(ItemList& items) override;
  bool do_validation() override;
  bool do_cancel() override;
  bool do_save() override;

 private:
  void set_was_saved(bool saved);

  std::shared_ptr<Quillory::Object> object_;
  std::unique_ptr<ObjectEditor> editor_;
  bool was_saved_ = false;
  std::vector<WrittenValue> written_;
};

}  // namespace Menus
