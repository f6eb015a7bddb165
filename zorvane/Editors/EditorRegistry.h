#pragma once

namespace Editors {

// Registers the editor of every data type that is edited in a menu with Menus::ObjectEditor.
// The application core calls it at start-up, before any menu opens; calling it again changes
// nothing.
void register_editors();

}  // namespace Editors
