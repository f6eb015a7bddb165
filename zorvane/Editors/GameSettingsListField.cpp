/*
 * Lists stored game settings and lets the user open or delete them. On first activation load reads
 * the ids, loads the entries, sorts them and keeps the list; later calls reuse it. The list editor
 * works on that same list, opening a settings menu for an entry or removing it from storage. When
 * the editor reports success, the list becomes the field's value.
 */
#include "Editors/GameSettingsListField.h"

#include <glib.h>
#include <glibmm/error.h>

#include <algorithm>
#include <exception>

#include "Data/Provider.h"
#include "Menus/Concrete/GameSettingsMenu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuMessageLayer.h"
#include "Data/Utility.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"

namespace Editors {

namespace {

// Null settings and settings without an id both give an empty string, so sorting and labelling
// need no checks of their own.
std::string settings_id(const std::shared_ptr<GameSettings>& settings) {
  return settings ? settings->get_id().value_or("") : std::string();
}

}  // namespace

// The base starts with an empty list, so constructing the field reads nothing from storage.
GameSettingsListField::GameSettingsListField(std::string id, std::string name,
                                             std::optional<std::string> help,
                                             std::optional<std::string> title)
    : ListField(std::move(id), std::move(name), std::move(help),
                std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<GameSettings>>>(),
                std::move(title)) {}

std::shared_ptr<GameSettingsListField> GameSettingsListField::create(
    std::string id, std::string name, std::optional<std::string> help,
    std::optional<std::string> title) {
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  return std::make_shared<GameSettingsListField>(std::move(id), std::move(name), std::move(help),
                                                 std::move(title));
}

Quillory::Type GameSettingsListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameSettingsListField, ListField<std::shared_ptr<GameSettings>>>(
          "FieldsGameSettingsListField")
          .build();
  return type;
}

const std::shared_ptr<GameSettingsListField::ValueList>& GameSettingsListField::load() {
  // An empty result is still a non-null list, so finding no settings is remembered too and storage
  // is not read again by this field.
  if (loaded_) return loaded_;
  std::vector<std::shared_ptr<GameSettings>> entries;
  auto data = Data::data_interface();
  std::vector<std::string> ids;
  if (data) {
    try {
      ids = data->list_ids("GameSettings");
    } catch (const Glib::Error&) {
      // No folder: nothing was ever stored.
    }
  }
  // The try block sits inside the loop so that one unreadable entry costs just itself; the rest
  // still load. A null result is skipped without a warning.
  for (const auto& id : ids) {
    try {
      if (auto settings = data->load<GameSettings>(id)) entries.push_back(settings);
    } catch (const std::exception& error) {
      g_warning("Unable to load game settings '%s': %s", id.c_str(), error.what());
    }
  }
  // Case is ignored, so "alpha" comes before "Beta", which plain byte order would reverse. Ids
  // that differ in case alone compare equal and keep the order in which storage listed them. An
  // entry without an id sorts first.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return Utility::strcasecmp(settings_id(a).c_str(), settings_id(b).c_str()) < 0;
  });
  loaded_ =
      std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<GameSettings>>>(std::move(entries));
  return loaded_;
}

void GameSettingsListField::activate(Menus::MenuSelector&) {
  const auto& loaded = load();
  // This check comes before the editor is made, so an empty list yields a message instead of an
  // empty screen.
  if (loaded->size() == 0) {
    signal_message().emit("No game settings found.");
    return;
  }
  auto editor = get_list_editor(get_title());
  if (editor && editor->run()) set_field_value(Quillory::Value::from_object(loaded));
}

std::shared_ptr<GameSettingsListField::Editor> GameSettingsListField::get_list_editor(
    const std::optional<std::string>& title) {
  // The editor receives the cached list itself, the same one that activate later sets as the
  // value. A missing title falls back to the field's name.
  return std::make_shared<GameSettingsListEditor>(get_id(), title.value_or(get_name()), load());
}

GameSettingsListField::GameSettingsListEditor::GameSettingsListEditor(
    std::string id, std::string title, std::shared_ptr<ValueList> list)
    : ListEditor(std::move(id), std::move(title), std::nullopt, std::move(list), settings_id) {
  set_save_on_return(true);
}

bool GameSettingsListField::GameSettingsListEditor::create_item(const SDL_Rect&,
                                                                std::shared_ptr<GameSettings>&) {
  // Refusing here matches can_insert, which offers no insertion.
  return false;
}

bool GameSettingsListField::GameSettingsListEditor::edit_list_item(Item& item, unsigned) {
  const auto& settings = item.get_value();
  g_return_val_if_fail(settings != NULL, false);
  std::string error_text;
  // Creation can fail, in which case it returns null and error_text holds the reason for the
  // status line.
  auto menu = Menus::Concrete::GameSettingsMenu::create_for_stored(settings_id(settings), settings,
                                                                   error_text);
  if (!menu) {
    get_status()->set_error(error_text);
    return false;
  }
  bool saved = false;
  // The flag is a local captured by reference, so it is valid just while this function runs; run
  // has to finish before the flag is returned. Leaving the menu without saving keeps it false.
  menu->signal_saved().connect([&saved] { saved = true; });
  Menus::MenuBrowser::create(menu)->run();
  return saved;
}

bool GameSettingsListField::GameSettingsListEditor::on_delete(Item& item) {
  const auto& settings = item.get_value();
  g_return_val_if_fail(settings != NULL, false);
  try {
    // Storage is changed first, and true is returned only once the removal has gone through. An
    // exception gives false, so the list does not lose an entry that is still stored.
    Data::data_interface()->remove(*settings);
    return true;
  } catch (const std::exception& error) {
    g_debug("GameSettingsListField:69: %s", error.what());
  }
  return false;
}

}  // namespace Editors
