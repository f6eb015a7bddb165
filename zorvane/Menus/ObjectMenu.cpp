/*
 * Builds a menu from an object, writes the changed fields into it on save and undoes those writes
 * unless the save completes. A registered editor supplies the fields, validates and persists;
 * without one the object's properties serve directly. On both paths property writes go through
 * write_field, which records the replaced values in written_. A completed save empties that list,
 * while a cancel, the end of a modal edit and the destructor put its values back.
 */
#include "Menus/ObjectMenu.h"

#include <glib.h>

#include <algorithm>

#include "Data/MenuObject.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/MenuBuilder.h"
#include "Menus/ObjectEditor.h"
#include "libquillory/ClassBuilder.h"

namespace Menus {

// The editor is looked up with object_, not with the moved-from parameter, which relies on object_
// being declared before editor_.
ObjectMenu::ObjectMenu(std::string name, std::optional<std::string> help,
                       std::shared_ptr<Quillory::Object> object)
    : Menu(std::move(name), std::move(help)),
      object_(std::move(object)),
      editor_(ObjectEditor::create_for(object_)) {
  if (!object_) g_critical("ObjectMenu: '%s' was given no object.", get_name().c_str());
  // The menu is trackable: the connection ends with it.
  if (auto* edited = dynamic_cast<Data::MenuObject*>(object_.get())) {
    edited->signal_refreshed().connect(sigc::mem_fun(*this, &ObjectMenu::refresh));
  }
}

ObjectMenu::~ObjectMenu() {
  put_back_written_values();
  // After edit() this is the second call on the same editor, so release_fields must tolerate being
  // repeated.
  if (editor_) editor_->release_fields();
}

Quillory::Type ObjectMenu::static_type() {
  static const Quillory::Type type = Quillory::ClassBuilder<ObjectMenu, Menu>("MenusObjectMenu")
                                         .property("was-saved", &ObjectMenu::get_was_saved)
                                         .build();
  return type;
}

bool ObjectMenu::edit(const std::string& title, const std::shared_ptr<Quillory::Object>& object) {
  g_return_val_if_fail(object != nullptr, false);
  auto menu = std::make_shared<ObjectMenu>(title, std::nullopt, object);
  // Without a browser nothing runs, was_saved_ keeps its initial false and the answer is false.
  if (auto browser = MenuBrowser::create(menu)) browser->run();
  // A loop ended by "quit-all" leaves without a cancel.
  menu->put_back_written_values();
  if (menu->editor_) menu->editor_->release_fields();
  return menu->get_was_saved();
}

std::shared_ptr<MenuBrowserItem> ObjectMenu::get_browser_item(
    const std::string& name, const std::optional<std::string>& title,
    const std::optional<std::string>& help, const std::shared_ptr<Quillory::Object>& object) {
  g_return_val_if_fail(object != nullptr, nullptr);
  auto menu = std::make_shared<ObjectMenu>(title.value_or(name), std::nullopt, object);
  auto item = std::make_shared<MenuBrowserItem>(name, help, menu);
  // The item holds the menu; the menu never holds the item.
  item->signal_finished().connect([menu] {
    // The editor lets go of its fields before the menu drops them, so it does not hold on to rows
    // of a finished menu.
    if (menu->editor_) menu->editor_->release_fields();
    menu->clear_items();
  });
  return item;
}

bool ObjectMenu::write_field_into(Quillory::Object& object, Fields::MenuItemField& field,
                                  std::vector<WrittenValue>* record) {
  // Checked here rather than left to set_property, whose refusal is only a warning.
  const Quillory::Property* property = object.get_type().find_property(field.get_id());
  // Stays empty for an unknown, read-only or construct-only property and for a value that coerce
  // rejects, so one test covers these refusals before the object is touched.
  std::optional<Quillory::Value> value;
  if (property && property->writable() && !property->construct_only()) {
    value = property->coerce(field.get_field_value());
  }
  if (!value) {
    gchar* text = g_strdup_printf("%s could not be set.", field.get_name().c_str());
    const std::string message(text);
    g_free(text);
    field.signal_error().emit(message);
    return false;
  }
  if (record && property->readable()) {
    // Only the first replaced value counts. If count goes from 3 to 5 in a failed save and to 7 in
    // the next, the record still says 3, and a cancel restores 3.
    const bool seen = std::any_of(record->begin(), record->end(),
                                  [&](const WrittenValue& w) { return w.property == property; });
    if (!seen) record->push_back({property, object.get_property(*property)});
  }
  return object.set_property(*property, std::move(*value));
}

bool ObjectMenu::write_field(Fields::MenuItemField& field) {
  if (!object_) return false;
  return write_field_into(*object_, field, &written_);
}

void ObjectMenu::put_back_written_values() {
  if (!object_) return;
  // Taken out first, so written_ is already empty while the setters run and a repeated call has
  // nothing to put back.
  std::vector<WrittenValue> written;
  written.swap(written_);
  for (auto it = written.rbegin(); it != written.rend(); ++it) {
    object_->set_property(*it->property, it->old_value);
  }
}

void ObjectMenu::populate_items(ItemList& items) {
  if (!object_) return;
  MenuBuilder builder;
  if (editor_) {
    editor_->build_menu(builder);
  } else {
    builder.add_object_properties(*object_);
  }
  for (const auto& field : builder.fields()) items.add(field);
  // One action from the builder replaces the default pair, so an editor that adds its own gets no
  // cancel or save item from here.
  if (builder.get_has_action()) {
    for (const auto& action : builder.actions()) items.add(action);
  } else {
    items.add(MenuItem::create_cancel_item());
    items.add(MenuItem::create_save_item());
  }
}

bool ObjectMenu::do_validation() { return editor_ ? editor_->validate_menu(*this) : true; }

bool ObjectMenu::do_cancel() {
  put_back_written_values();
  set_was_saved(false);
  return true;
}

bool ObjectMenu::do_save() {
  if (!object_) return false;
  if (editor_) {
    // A failure in either step leaves written_ filled and the writes in the object: a later save
    // can continue from there, and a cancel undoes them.
    if (!editor_->apply_menu(*this)) return false;
    if (!editor_->save_object(*this)) return false;
  } else {
    const auto fields = this->fields().to_vector();
    for (const auto& field : fields) {
      if (field->has_changes() && !write_field(*field)) return false;
    }
  }
  // Without this the destructor would put the old values back over the saved ones.
  written_.clear();
  set_was_saved(true);
  return true;
}

void ObjectMenu::set_was_saved(bool saved) {
  was_saved_ = saved;
  notify("was-saved");
}

}  // namespace Menus
