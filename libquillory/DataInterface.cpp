#include "libquillory/DataInterface.h"

#include <errno.h>
#include <gio/gio.h>
#include <giomm/error.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <vector>

#include "libquillory/ClassBuilder.h"
#include "libquillory/EntityProvider.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/RegexHelper.h"
#include "libquillory/IYamlObject.h"
#include "libquillory/RuntimeError.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"
#include "libquillory/YamlError.h"

namespace Quillory {

namespace {

// Every id that becomes a file name must name a file inside its folder.
bool is_single_path_element(const std::string& id) {
  return !id.empty() && id != "." && id != ".." && id.find('/') == std::string::npos;
}

bool is_valid_generated_id(const std::string& id) {
  return !id.empty() && !Helpers::RegexHelper::get_non_filename_characters().match(id.c_str());
}

// A folder may hold several levels, but none of them may step out of the root.
bool is_valid_folder(const std::string& folder) {
  std::size_t start = 0;
  while (start <= folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string::npos) {
      end = folder.size();
    }
    const std::string_view component(folder.data() + start, end - start);
    if (component == "." || component == "..") {
      return false;
    }
    start = end + 1;
  }
  return true;
}

bool exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

void make_folder(const std::string& path) {
  if (!exists(path)) {
    // A failure shows when the file itself is written.
    g_mkdir_with_parents(path.c_str(), 0770);
  }
}

std::string quoted_id_message(const char* prefix, const std::string& id) {
  return std::string(prefix) + "'" + id + "'";
}

}  // namespace

DataInterface::DataInterface(std::string root_folder)
    : root_folder_(std::move(root_folder)), parser_(*this) {}

DataInterface::~DataInterface() = default;

Type DataInterface::static_type() {
  static const Type type = ClassBuilder<DataInterface, Object>("QuilloryDataInterface")
                               .property("root-folder", &DataInterface::get_root_folder)
                               .build();
  return type;
}

void DataInterface::register_entity_provider(Type type, std::shared_ptr<EntityProvider> provider) {
  providers_[type] = std::move(provider);
}

std::shared_ptr<EntityProvider> DataInterface::get_provider(Type type) const {
  const auto found = providers_.find(type);
  return found == providers_.end() ? nullptr : found->second;
}

std::string DataInterface::folder_path(const std::string& folder) const {
  return Glib::build_filename(root_folder_, folder);
}

std::string DataInterface::entity_folder(Type type,
                                         const std::optional<std::string>& folder) const {
  return folder ? *folder : type.name();
}

void DataInterface::save(Entity& entity, const std::optional<std::string>& id,
                         const std::optional<std::string>& folder) {
  std::string chosen;
  if (id) {
    chosen = *id;
  } else {
    const std::optional<std::string>& own = entity.get_id();
    if (own && !own->empty()) {
      chosen = *own;
    } else {
      chosen = entity.generate_id().value_or(std::string());
    }
    if (!is_valid_generated_id(chosen)) {
      throw RuntimeError(
          RuntimeError::INVALID,
          quoted_id_message("Entity could not be saved: Invalid Entity ID: ", chosen));
    }
  }
  if (!is_single_path_element(chosen)) {
    throw RuntimeError(RuntimeError::INVALID,
                       quoted_id_message("Entity could not be saved: Invalid Entity ID: ", chosen));
  }
  const std::string folder_name = entity_folder(entity.get_type(), folder);
  if (!is_valid_folder(folder_name)) {
    throw RuntimeError(
        RuntimeError::INVALID,
        quoted_id_message("Entity could not be saved: Invalid Entity folder: ", folder_name));
  }
  const std::string folder_full = folder_path(folder_name);
  const std::string path = Glib::build_filename(folder_full, chosen);
  make_folder(folder_full);

  const std::shared_ptr<Yaml::Node> root = entity.build_yaml_node(builder_);
  if (!root) {
    throw RuntimeError(RuntimeError::INVALID, entity.get_type().name() + " entity '" + chosen +
                                                  "' could not be saved: it built no YAML node");
  }
  std::string text = Yaml::DocumentWriter::write_to_string(Yaml::Document(root, true));
  text += '\n';
  Glib::file_set_contents(path, text);
  entity.set_id(chosen);
}

std::shared_ptr<Entity> DataInterface::load_internal(const std::string& id,
                                                     const std::optional<std::string>& folder,
                                                     Type type) {
  if (!type.is_a(Entity::static_type())) {
    throw RuntimeError(RuntimeError::INVALID, "Not an entity type: " + type.name());
  }
  if (const std::shared_ptr<EntityProvider> provider = get_provider(type)) {
    std::shared_ptr<Entity> entity = provider->get_entity(id);
    if (!entity) {
      throw RuntimeError(RuntimeError::INVALID, type.name() + " entity not found: " + id);
    }
    return entity;
  }
  if (!is_single_path_element(id)) {
    throw RuntimeError(RuntimeError::INVALID, quoted_id_message("Invalid Entity ID: ", id));
  }
  const std::string folder_name = entity_folder(type, folder);
  if (!is_valid_folder(folder_name)) {
    throw RuntimeError(RuntimeError::INVALID,
                       quoted_id_message("Invalid Entity folder: ", folder_name));
  }
  const std::string path = Glib::build_filename(folder_path(folder_name), id);
  if (!exists(path)) {
    throw RuntimeError(RuntimeError::NOT_FOUND, type.name() + " '" + id + "' not found.");
  }

  std::string text;
  try {
    text = Glib::file_get_contents(path);
  } catch (const Glib::FileError& error) {
    // Only a vanished file means "nothing stored"; an unreadable one must not be replaced.
    if (error.code() == Glib::FileError::NO_SUCH_ENTITY) {
      throw RuntimeError(RuntimeError::NOT_FOUND, "File not found: " + path);
    }
    throw;
  }
  Yaml::DocumentReader reader(std::move(text));
  const std::shared_ptr<Yaml::Document> document = reader.read_document();

  std::shared_ptr<Entity> entity = std::dynamic_pointer_cast<Entity>(type.create());
  if (!entity) {
    throw RuntimeError(RuntimeError::INVALID, type.name() + " entity '" + id +
                                                  "' cannot be created: the type is abstract");
  }
  if (!entity->apply_yaml_node(*document->get_root(), parser_)) {
    throw YamlError(YamlError::PARSE, type.name() + " '" + id +
                                          "' could not be loaded: its file does not hold what the "
                                          "entity reads");
  }
  entity->set_id(id);
  return entity;
}

std::shared_ptr<Enumerable> DataInterface::load_all_of_type(Type type, bool throw_errors) {
  const std::string folder_full = folder_path(type.name());
  std::vector<std::string> names;
  try {
    Glib::Dir dir(folder_full);
    for (std::string name : dir) {
      // Hidden files: the "._name" files desktop systems leave on cards, editor swap files.
      if (!name.empty() && name.front() != '.') {
        names.push_back(std::move(name));
      }
    }
  } catch (const Glib::FileError& error) {
    if (throw_errors) {
      throw;
    }
    g_debug("DataInterface:49: FileError: %s", error.what());
    return Enumerable::empty(Entity::static_type());
  }

  auto entities = std::make_shared<Gee::ArrayList<std::shared_ptr<Entity>>>();
  entities->reserve(names.size());
  for (const std::string& name : names) {
    try {
      entities->add(load_internal(name, type.name(), type));
    } catch (const RuntimeError& error) {
      if (throw_errors) {
        throw;
      }
      g_debug("DataInterface:61: RuntimeError: %s", error.what());
    } catch (const YamlError& error) {
      if (throw_errors) {
        throw;
      }
      g_debug("DataInterface:65: YamlError: %s", error.what());
    } catch (const Glib::FileError& error) {
      if (throw_errors) {
        throw;
      }
      g_debug("DataInterface:67: FileError: %s", error.what());
    }
  }
  return std::make_shared<Enumerable>(std::move(entities));
}

void DataInterface::remove(const Entity& entity) {
  const std::optional<std::string>& id = entity.get_id();
  if (!id || id->empty()) {
    throw RuntimeError(RuntimeError::INVALID, "Invalid attempt to delete unsaved " +
                                                  entity.get_type().name() + " entity.");
  }
  remove(entity.get_type(), *id);
}

void DataInterface::remove(Type type, const std::string& id) {
  if (!is_single_path_element(id)) {
    throw RuntimeError(RuntimeError::INVALID, quoted_id_message("Invalid Entity ID: ", id));
  }
  const std::string folder_full = folder_path(type.name());
  const std::string path = Glib::build_filename(folder_full, id);
  make_folder(folder_full);
  if (!exists(path)) {
    throw RuntimeError(RuntimeError::NOT_FOUND,
                       type.name() + " entity '" + id + "' not found for deletion.");
  }
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  const bool deleted = g_file_delete(file, nullptr, &error);
  g_object_unref(file);
  if (!deleted) {
    throw Gio::Error(error);
  }
}

std::shared_ptr<Entity> DataInterface::create_internal(Type type,
                                                       const std::optional<std::string>& id) {
  if (id && !is_valid_generated_id(*id)) {
    throw RuntimeError(RuntimeError::INVALID, quoted_id_message("Invalid Entity ID: ", *id));
  }
  std::shared_ptr<Entity> entity = std::dynamic_pointer_cast<Entity>(type.create());
  if (entity && id) {
    entity->set_id(*id);
  }
  return entity;
}

}  // namespace Quillory
