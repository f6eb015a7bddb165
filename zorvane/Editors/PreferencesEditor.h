#pragma once

#include <memory>

#include "Data/Preferences.h"
#include "Menus/ObjectEditor.h"

namespace Editors {

// The preferences menu: the appearance and the default ROM path, whose every change refreshes
// the menu on its row.
class PreferencesEditor : public Menus::TypedObjectEditor<Data::Preferences> {
 public:
  explicit PreferencesEditor(const std::shared_ptr<Quillory::Object>& object)
      : TypedObjectEditor(object) {}

  void build_menu(Menus::MenuBuilder& builder) override;
  // Saves through the provider and, when the menu changed the appearance, applies it to the
  // running browser at once; "Unable to save preferences." when nothing could be stored.
  bool save_object(Menus::Menu& menu) override;
  void release_fields() override;

 private:
  // The appearance field of the latest build_menu, whose changes the save applies at once.
  std::shared_ptr<Menus::Fields::MenuItemField> appearance_field_;
};

}  // namespace Editors
