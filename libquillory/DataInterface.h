#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "libquillory/Entity.h"
#include "libquillory/Enumerable.h"
#include "libquillory/Object.h"
#include "libquillory/TypedEnumerable.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"

namespace Quillory {

class EntityProvider;

// The entity store: one YAML file per entity, named by its id, in a folder per type (the type's
// registered name unless the caller names another; "" is the root itself) below the root folder.
// Providers registered for a type answer its loads instead of the files.
//
// Errors: RuntimeError (INVALID for unusable ids and folders, NOT_FOUND when no file exists),
// YamlError for text that cannot be written or read, Glib::FileError for files and folders that
// cannot be written, read or listed, Gio::Error when a file cannot be deleted.
class DataInterface : public Object {
 public:
  // "QuilloryDataInterface"; property "root-folder" (read-only). The folder is neither tested nor
  // made here: the first save makes it.
  explicit DataInterface(std::string root_folder);
  ~DataInterface() override;
  static Type static_type();
  Type get_type() const override { return static_type(); }

  const std::string& get_root_folder() const { return root_folder_; }

  // Whether id names a file inside a folder: not "", "." or "..", and without "/" or NUL. The store
  // takes no other id; an id read from a file and used in a path is checked where it is read.
  static bool is_single_path_element(std::string_view id);
  // Whether save takes id as it is: a single path element short enough for the temporary file the
  // save writes beside it.
  static bool is_storable_id(std::string_view id);
  // is_single_path_element, with a warning "<log_prefix>: skipping <what> '<id>' in '<source>'"
  // when id fails it, so that the caller skips that entry and reads on.
  static bool check_read_id(std::string_view id, const char* log_prefix, const char* what,
                            const std::string& source);

  // Registers provider for exactly type (not its subtypes), replacing an earlier one.
  void register_entity_provider(Type type, std::shared_ptr<EntityProvider> provider);
  template <class T>
  void register_entity_provider(std::shared_ptr<EntityProvider> provider) {
    register_entity_provider(T::static_type(), std::move(provider));
  }
  // The provider registered for exactly type, or null.
  std::shared_ptr<EntityProvider> get_provider(Type type) const;

  // Writes the entity's file (atomically, through the hidden ".<id>.tmp-XXXXXX" beside it: a
  // failed save leaves the old file) and then sets the entity's id to the one used. Without id the
  // entity's own (else its generated) id is used and must be made of word characters, dots and
  // hyphens; any id must be a single path element short enough for its temporary file's name.
  void save(Entity& entity, const std::optional<std::string>& id = std::nullopt,
            const std::optional<std::string>& folder = std::nullopt);

  // How a save replaces a file that holds data. Both go through the temporary file and a rename,
  // so that while the system runs a reader sees the old text or the new one, never a part.
  enum Replacement {
    // The new text reaches the disk before the rename: after a power loss the file holds the old
    // text or the new one. Every entity and setting is saved so.
    DURABLE,
    // Nothing waits for the disk: after a power loss the file may be empty or cut short. Only for
    // derived files whose reader takes a cut-off file for a missing one and makes it again.
    UNSYNCED,
  };

  // Writes the text of a document (DocumentWriter::write_to_string's) as the file of id in folder,
  // with save's checks of an explicit id and a folder and its atomic replacement: for classes that
  // write their files as events instead of a node tree.
  void save_text(const std::string& id, const std::string& folder, std::string text,
                 Replacement replacement = DURABLE);
  // The text of the file of id in folder, with load's checks: RuntimeError INVALID for an unusable
  // id or folder and NOT_FOUND when there is no file, Glib::FileError when it cannot be read.
  std::string load_text(const std::string& id, const std::string& folder) const;

  // The entity of type T with that id, read anew from its file (or answered by T's provider).
  template <class T>
  std::shared_ptr<T> load(const std::string& id,
                          const std::optional<std::string>& folder = std::nullopt) {
    static_assert(std::is_base_of_v<Entity, T>, "only entities are stored");
    return std::dynamic_pointer_cast<T>(load_internal(id, folder, T::static_type()));
  }
  // The common load path of load, load_all and the parser's entity references.
  std::shared_ptr<Entity> load_internal(const std::string& id,
                                        const std::optional<std::string>& folder, Type type);

  // Every stored entity of type T, in the order the file system lists its folder (list_ids). The
  // first file that cannot be loaded fails the whole call, and a missing folder is a
  // Glib::FileError (NO_SUCH_ENTITY).
  template <class T>
  TypedEnumerable<std::shared_ptr<T>> load_all() {
    static_assert(std::is_base_of_v<Entity, T>, "only entities are stored");
    return TypedEnumerable<std::shared_ptr<T>>(
        load_all_of_type(T::static_type(), true)->of_type(T::static_type()));
  }
  // The same for a type given at run time, as a sequence of Entity. Without throw_errors, a
  // folder that cannot be listed gives the empty sequence and files that fail are skipped (with
  // debug messages).
  std::shared_ptr<Enumerable> load_all_of_type(Type type, bool throw_errors);

  // The ids of the files in folder (below the root), in the order the file system lists them.
  // Hidden names are skipped (the "._name" files desktop systems leave on cards, editor swap
  // files, files set aside), and the temporary file of a save that never reached its rename is
  // deleted, with a debug message. A folder that cannot be listed is a Glib::FileError.
  std::vector<std::string> list_ids(const std::string& folder) const;

  // Deletes the temporary files that saves cut off before their rename left in folder_full (a
  // path, not a folder below the root): only id's when id is given, else every one, with a debug
  // message each. A folder that cannot be listed is left as it is.
  static void remove_save_leftovers(const std::string& folder_full, std::string_view id = {});

  // Deletes the entity's file in its type's folder; the entity keeps its id.
  void remove(const Entity& entity);
  // Deletes the file of the entity of type with that id, without an entity object.
  void remove(Type type, const std::string& id);
  template <class T>
  void remove(const std::string& id) {
    remove(T::static_type(), id);
  }

  // A new entity of type T, with id when given (validated as a saved id is); nothing is written.
  template <class T>
  std::shared_ptr<T> create(const std::optional<std::string>& id = std::nullopt) {
    static_assert(std::is_base_of_v<Entity, T>, "only entities are stored");
    return std::dynamic_pointer_cast<T>(create_internal(T::static_type(), id));
  }
  std::shared_ptr<Entity> create_internal(Type type, const std::optional<std::string>& id);

  Yaml::NodeBuilder& get_builder() { return builder_; }
  Yaml::NodeParser& get_parser() { return parser_; }

 private:
  std::string folder_path(const std::string& folder) const;
  std::string entity_folder(Type type, const std::optional<std::string>& folder) const;
  // The full path of folder, made when missing, after checking that it stays inside the root.
  std::string prepare_folder(const std::string& folder) const;
  // what names the file in the message of a missing file.
  std::string read_text(const std::string& id, const std::string& folder,
                        const std::string& what) const;

  std::string root_folder_;
  Yaml::NodeBuilder builder_;
  Yaml::NodeParser parser_;
  std::unordered_map<Type, std::shared_ptr<EntityProvider>> providers_;
};

}  // namespace Quillory
