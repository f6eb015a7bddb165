/*
 * Runs a modal edit of the held object each time the row is activated, keeps the outcome in
 * was_saved_ and announces it as a property notification, then as signals. The edit works on the
 * shared object itself, so a save shows through object_ without a call to set_object.
 */
#include "Menus/ObjectBrowserItem.h"

#include <glib.h>

#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Menus {

ObjectBrowserItem::ObjectBrowserItem(std::string name, std::optional<std::string> help,
                                     std::shared_ptr<Quillory::Object> object)
    : MenuItem(std::move(name), std::move(help)), object_(std::move(object)) {
  if (!object_) g_critical("ObjectBrowserItem: '%s' was given no object.", get_name().c_str());
}

ObjectBrowserItem::~ObjectBrowserItem() = default;

Quillory::Type ObjectBrowserItem::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ObjectBrowserItem, MenuItem>("MenusObjectBrowserItem")
          .property("object", &ObjectBrowserItem::get_object, &ObjectBrowserItem::set_object)
          .property("was-saved", &ObjectBrowserItem::get_was_saved)
          .build();
  return type;
}

void ObjectBrowserItem::set_object(std::shared_ptr<Quillory::Object> object) {
  object_ = std::move(object);
  notify("object");
}

void ObjectBrowserItem::activate(MenuSelector& /*selector*/) {
  g_return_if_fail(object_ != nullptr);
  // Set before anything is emitted, so a handler that reads get_was_saved() sees the outcome of
  // this activation.
  was_saved_ = ObjectMenu::edit(get_name(), object_);
  notify("was-saved");
  if (was_saved_) {
    signal_saved_.emit();
  } else {
    signal_cancelled_.emit();
  }
  signal_finished_.emit();
}

}  // namespace Menus
