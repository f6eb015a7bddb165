/*
 * Maps entities to text files below one root folder and back. A save settles the id, checks id and
 * folder, builds the YAML text in memory and hands it to write_atomically, which fills a hidden
 * temporary file and renames it over the target. A load first asks the provider registered for the
 * type, else reads the file, parses it and lets a newly created entity fill itself from the root
 * node. The id is the file name, so it is set on the entity after a successful write or load and
 * not taken from the YAML. Listing a folder, and finishing a save, also clear temporary files that
 * interrupted saves left there.
 */
#include "libquillory/DataInterface.h"

#include <errno.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <giomm/error.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The regex finds characters that are not allowed, so an id is good when nothing matches. "." and
// ".." consist of allowed dots, which is why save still runs is_single_path_element afterwards.
bool is_valid_generated_id(const std::string& id) {
  return !id.empty() && !Helpers::RegexHelper::get_non_filename_characters().match(id.c_str());
}

// A folder may hold several levels, but none of them may step out of the root.
bool is_valid_folder(const std::string& folder) {
  // Checks the text between slashes one piece at a time: "a/../b" yields "a", then "..", and is
  // refused. The empty folder yields one empty piece and passes, as it means the root. Empty
  // pieces from a leading or doubled slash pass too, because folder_path joins the result below
  // the root.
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

// A save writes ".<id>.tmp-XXXXXX" (six letters or digits) and renames it over the file. The
// name is hidden, so that a save killed before its rename leaves nothing the loaders take.
constexpr const char kTemporaryMark[] = ".tmp-";
// sizeof counts the terminating NUL of the array, so the mark's length is 6 - 1 = 5.
constexpr std::size_t kTemporaryMarkLength = sizeof(kTemporaryMark) - 1;
constexpr std::size_t kTemporaryRandomLength = 6;

// The id "abc" gives ".abc.tmp-XXXXXX". The file must sit in the target's own folder, since a
// rename cannot cross file systems.
std::string temporary_template(const std::string& folder, const std::string& id) {
  return Glib::build_filename(folder,
                              "." + id + kTemporaryMark + std::string(kTemporaryRandomLength, 'X'));
}

// The longest id whose temporary file name still fits in a file name.
constexpr std::size_t kLongestId = NAME_MAX - 1 - kTemporaryMarkLength - kTemporaryRandomLength;

// Measures from the end of the name, so an id that itself contains ".tmp-" is still recognised.
// For ".a.tmp-Ab12Cd" the size is 13 and the suffix 11, so the mark starts at 2 and the random
// part at 7. 13 is also the shortest accepted size: the dot, one id character and the suffix.
bool is_save_leftover(std::string_view name) {
  const std::size_t suffix = kTemporaryMarkLength + kTemporaryRandomLength;
  if (name.size() < 2 + suffix || name.front() != '.') {
    return false;
  }
  const std::size_t mark = name.size() - suffix;
  if (name.compare(mark, kTemporaryMarkLength, kTemporaryMark) != 0) {
    return false;
  }
  for (std::size_t i = mark + kTemporaryMarkLength; i < name.size(); ++i) {
    if (!g_ascii_isalnum(name[i])) {
      return false;
    }
  }
  return true;
}

// Clearing leftovers is best effort: a failed unlink is logged and must not fail the listing or
// the finished save that led here.
void remove_save_leftover(const std::string& path) {
  if (g_unlink(path.c_str()) == 0) {
    g_debug("DataInterface: removed '%s', left by a save that did not finish", path.c_str());
  } else {
    g_debug("DataInterface: ignoring '%s', left by a save that did not finish: %s", path.c_str(),
            g_strerror(errno));
  }
}

// The error code comes in as a parameter because the callers clean up first, and those calls may
// overwrite errno. The path is converted for display since a file name need not be valid UTF-8,
// and the converted copy has to be freed before the throw.
[[noreturn]] void throw_file_error(int code, const char* what, const std::string& path) {
  gchar* shown = g_filename_display_name(path.c_str());
  const Glib::ustring message =
      Glib::ustring("Failed to ") + what + " file '" + shown + "': " + g_strerror(code);
  g_free(shown);
  throw Glib::FileError(static_cast<Glib::FileError::Code>(g_file_error_from_errno(code)), message);
}

// One write may take less than it was given: if 4096 of 10000 bytes go out, data advances by 4096
// and the loop goes on with 5904. On false, errno tells the cause; empty text succeeds without a
// write.
bool write_all(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        // A write that returns 0 does not set errno, so a cause is supplied here for the caller to
        // report.
        errno = EIO;
      }
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Writes text to path through a hidden temporary file in the same folder and a rename, so that
// path holds either its old or its new text. Like GLib's own, a durable replacement syncs the data
// before it replaces a file that holds some; the temporary file goes when anything fails.
void write_atomically(const std::string& folder, const std::string& id, const std::string& path,
                      const std::string& text,
                      DataInterface::Replacement replacement = DataInterface::DURABLE) {
  // g_mkstemp_full replaces the X characters in this very string, so from then on it holds the
  // real name that the unlink and rename calls need.
  std::string temporary = temporary_template(folder, id);
  const int fd = g_mkstemp_full(temporary.data(), O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw_file_error(errno, "create", temporary);
  }
  struct stat existing;
  // An UNSYNCED save skips the lstat. A missing or empty target has no data to lose, so it needs
  // no sync either. lstat looks at a symbolic link itself, which is also what the rename would
  // replace.
  const bool replaces = replacement == DataInterface::DURABLE &&
                        g_lstat(path.c_str(), &existing) == 0 && existing.st_size > 0;
  // The short circuit skips fsync after a failed write, so errno still belongs to the call that
  // failed. It is copied to code before close can change it.
  bool written = write_all(fd, text) && (!replaces || fsync(fd) == 0);
  int code = written ? 0 : errno;
  // The descriptor is closed on both outcomes, but an error from close counts only when nothing
  // failed earlier, so that the first cause is the one reported.
  if (close(fd) != 0 && written) {
    written = false;
    code = errno;
  }
  if (!written) {
    g_unlink(temporary.c_str());
    throw_file_error(code, "write", path);
  }
  if (g_rename(temporary.c_str(), path.c_str()) != 0) {
    // Keep errno before the unlink, which may overwrite it.
    code = errno;
    g_unlink(temporary.c_str());
    throw_file_error(code, "replace", path);
  }
  // Its own temporary file is gone with the rename: any other of the id's was left by a save that
  // did not finish, and nothing else clears it from a folder that is never listed.
  DataInterface::remove_save_leftovers(folder, id);
}

}  // namespace

// Every id that becomes a file name must name a file inside its folder; a NUL would end the name
// early, at another file.
bool DataInterface::is_storable_id(std::string_view id) {
  // With a NAME_MAX of 255 the limit is 255 - 1 - 5 - 6 = 243 bytes. Reading uses the looser
  // is_single_path_element, as a load needs no room for a temporary name.
  return is_single_path_element(id) && id.size() <= kLongestId;
}

// The explicit length 2 keeps the NUL in the search set; built from the bare literal, the view
// would end at the NUL and look for "/" alone.
bool DataInterface::is_single_path_element(std::string_view id) {
  return !id.empty() && id != "." && id != ".." &&
         id.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool DataInterface::check_read_id(std::string_view id, const char* log_prefix, const char* what,
                                  const std::string& source) {
  if (is_single_path_element(id)) return true;
  // The id is shown escaped: it may hold the NUL and control bytes it was refused for.
  std::string shown;
  for (const char c : id) {
    // g_strescape stops at a NUL, so the id is escaped one character at a time and the NUL is
    // spelled out by hand: "a", NUL, "/b" is shown as a\000/b. Both branches return GLib memory,
    // so one g_free fits both.
    const char one[2] = {c, '\0'};
    gchar* escaped = c == '\0' ? g_strdup("\\000") : g_strescape(one, nullptr);
    shown += escaped;
    g_free(escaped);
  }
  g_warning("%s: skipping %s '%s' in '%s': an id must be a single path element", log_prefix, what,
            shown.c_str(), source.c_str());
  return false;
}

// parser_ receives *this before providers_ is constructed, because members are built in the order
// of their declaration. Its constructor must therefore not call back into the store.
DataInterface::DataInterface(std::string root_folder)
    : root_folder_(std::move(root_folder)), parser_(*this) {}

DataInterface::~DataInterface() = default;

Type DataInterface::static_type() {
  // The function-local static registers the type once, on the first call. The class has no default
  // constructor and no factory is given, so the type cannot be created by name.
  static const Type type = ClassBuilder<DataInterface, Object>("QuilloryDataInterface")
                               .property("root-folder", &DataInterface::get_root_folder)
                               .build();
  return type;
}

void DataInterface::register_entity_provider(Type type, std::shared_ptr<EntityProvider> provider) {
  // Storing a null provider has the effect of removing one: get_provider then gives null and loads
  // go back to the files.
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
  // An empty folder is not the same as none: "" selects the root folder, while nullopt selects the
  // type's name.
  return folder ? *folder : type.name();
}

void DataInterface::save(Entity& entity, const std::optional<std::string>& id,
                         const std::optional<std::string>& folder) {
  std::string chosen;
  // An explicit id skips the character check that own and generated ids must pass, so it may hold
  // a space, for example. The two checks after this block apply to both kinds.
  if (id) {
    chosen = *id;
  } else {
    const std::optional<std::string>& own = entity.get_id();
    if (own && !own->empty()) {
      chosen = *own;
    } else {
      // An entity that generates no id gives "" here, which the check below refuses.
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
  if (chosen.size() > kLongestId) {
    // The limit after the id: a shortened line still shows the cause at both of its ends.
    throw RuntimeError(RuntimeError::INVALID,
                       quoted_id_message("Entity could not be saved: Entity ID too long for a "
                                         "file name: ",
                                         chosen) +
                           " (at most " + std::to_string(kLongestId) + " bytes)");
  }
  // The folder is made before the node is built, so a save that fails later can leave a new, empty
  // folder behind.
  const std::string folder_full = prepare_folder(entity_folder(entity.get_type(), folder));
  const std::string path = Glib::build_filename(folder_full, chosen);

  const std::shared_ptr<Yaml::Node> root = entity.build_yaml_node(builder_);
  if (!root) {
    throw RuntimeError(RuntimeError::INVALID, entity.get_type().name() + " entity '" + chosen +
                                                  "' could not be saved: it built no YAML node");
  }
  // The whole text exists before the target is touched, so an entity that cannot be written as
  // YAML leaves its old file as it was.
  std::string text = Yaml::DocumentWriter::write_to_string(Yaml::Document(root, true));
  text += '\n';
  write_atomically(folder_full, chosen, path, text);
  // Comes last so that a failed save leaves the entity with its former id.
  entity.set_id(chosen);
}

std::string DataInterface::prepare_folder(const std::string& folder) const {
  // Must precede make_folder, or a folder with ".." would be created outside the root before being
  // refused. A folder that could not be made shows up later, when the temporary file is created in
  // it.
  if (!is_valid_folder(folder)) {
    throw RuntimeError(
        RuntimeError::INVALID,
        quoted_id_message("Entity could not be saved: Invalid Entity folder: ", folder));
  }
  const std::string folder_full = folder_path(folder);
  make_folder(folder_full);
  return folder_full;
}

void DataInterface::save_text(const std::string& id, const std::string& folder, std::string text,
                              Replacement replacement) {
  if (!is_single_path_element(id)) {
    throw RuntimeError(RuntimeError::INVALID,
                       quoted_id_message("Entity could not be saved: Invalid Entity ID: ", id));
  }
  const std::string folder_full = prepare_folder(folder);
  text += '\n';
  write_atomically(folder_full, id, Glib::build_filename(folder_full, id), text, replacement);
}

std::string DataInterface::load_text(const std::string& id, const std::string& folder) const {
  return read_text(id, folder, "File");
}

std::string DataInterface::read_text(const std::string& id, const std::string& folder,
                                     const std::string& what) const {
  if (!is_single_path_element(id)) {
    throw RuntimeError(RuntimeError::INVALID, quoted_id_message("Invalid Entity ID: ", id));
  }
  if (!is_valid_folder(folder)) {
    throw RuntimeError(RuntimeError::INVALID, quoted_id_message("Invalid Entity folder: ", folder));
  }
  const std::string path = Glib::build_filename(folder_path(folder), id);
  // This test also passes for a directory, whose read then fails as a Glib::FileError. The file
  // can still vanish between here and the read, so the handler below reports NOT_FOUND as well.
  if (!exists(path)) {
    throw RuntimeError(RuntimeError::NOT_FOUND, what + " '" + id + "' not found.");
  }
  try {
    return Glib::file_get_contents(path);
  } catch (const Glib::FileError& error) {
    // Only a vanished file means "nothing stored"; an unreadable one must not be replaced.
    if (error.code() == Glib::FileError::NO_SUCH_ENTITY) {
      throw RuntimeError(RuntimeError::NOT_FOUND, "File not found: " + path);
    }
    throw;
  }
}

std::shared_ptr<Entity> DataInterface::load_internal(const std::string& id,
                                                     const std::optional<std::string>& folder,
                                                     Type type) {
  if (!type.is_a(Entity::static_type())) {
    throw RuntimeError(RuntimeError::INVALID, "Not an entity type: " + type.name());
  }
  // A provider's answer is final: a null is an error and does not fall back to the files. The
  // folder is ignored, and the entity is returned as it came, without set_id.
  if (const std::shared_ptr<EntityProvider> provider = get_provider(type)) {
    std::shared_ptr<Entity> entity = provider->get_entity(id);
    if (!entity) {
      throw RuntimeError(RuntimeError::INVALID, type.name() + " entity not found: " + id);
    }
    return entity;
  }
  std::string text = read_text(id, entity_folder(type, folder), type.name());
  Yaml::DocumentReader reader(std::move(text));
  const std::shared_ptr<Yaml::Document> document = reader.read_document();

  // create() gives null for an abstract type, and the cast passes that null on to the test below.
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
  // Set after the node is applied, so the file's name wins over an id the entity may have read
  // from its content.
  entity->set_id(id);
  return entity;
}

std::vector<std::string> DataInterface::list_ids(const std::string& folder) const {
  const std::string folder_full = folder_path(folder);
  std::vector<std::string> names;
  Glib::Dir dir(folder_full);
  for (std::string name : dir) {
    if (name.empty()) {
      continue;
    }
    if (name.front() != '.') {
      // Moving from name is fine here, as the loop variable is its own copy and the other branch
      // is not evaluated afterwards.
      names.push_back(std::move(name));
    } else if (is_save_leftover(name)) {
      // No save runs while the folder is listed: this one was cut off before its rename.
      remove_save_leftover(Glib::build_filename(folder_full, name));
    }
  }
  return names;
}

// With an id this runs at the end of each successful save, so two saves of one id in a folder must
// not overlap: the first to finish deletes the other's temporary file, and the other's rename then
// fails.
void DataInterface::remove_save_leftovers(const std::string& folder_full, std::string_view id) {
  GDir* dir = g_dir_open(folder_full.c_str(), 0, nullptr);
  if (!dir) return;
  const std::size_t own_size = 1 + id.size() + kTemporaryMarkLength + kTemporaryRandomLength;
  std::vector<std::string> leftovers;
  while (const char* entry = g_dir_read_name(dir)) {
    const std::string_view name(entry);
    if (!is_save_leftover(name)) continue;
    // The size test separates ids that share a beginning. For id "a" own_size is 13, so
    // ".ab.tmp-Q1w2E3" with its 14 characters is passed over although "a" follows its dot.
    if (!id.empty() && (name.size() != own_size || name.substr(1, id.size()) != id)) continue;
    // Paths are copied and deleted after the folder is closed: the entry string belongs to GLib
    // until the next read, and removing entries during a listing may disturb it.
    leftovers.push_back(Glib::build_filename(folder_full, std::string(name)));
  }
  g_dir_close(dir);
  for (const std::string& path : leftovers) remove_save_leftover(path);
}

std::shared_ptr<Enumerable> DataInterface::load_all_of_type(Type type, bool throw_errors) {
  std::vector<std::string> names;
  try {
    // Looks in the folder named after the type, so entities saved to another folder are not found.
    // A registered provider does not replace this listing; it is asked for each listed id in
    // load_internal.
    names = list_ids(type.name());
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
      // Each file has its own try, so without throw_errors one bad file costs just its own entity.
      // Exceptions other than the three types caught below leave the method whatever throw_errors
      // says.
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
  // Uses the type's folder, so a file saved under an explicitly chosen folder is not reached from
  // here.
  remove(entity.get_type(), *id);
}

void DataInterface::remove(Type type, const std::string& id) {
  if (!is_single_path_element(id)) {
    throw RuntimeError(RuntimeError::INVALID, quoted_id_message("Invalid Entity ID: ", id));
  }
  const std::string folder_full = folder_path(type.name());
  const std::string path = Glib::build_filename(folder_full, id);
  // Deleting from a type that has no folder yet makes the folder and then reports NOT_FOUND.
  make_folder(folder_full);
  if (!exists(path)) {
    throw RuntimeError(RuntimeError::NOT_FOUND,
                       type.name() + " entity '" + id + "' not found for deletion.");
  }
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  const bool deleted = g_file_delete(file, nullptr, &error);
  // Released before the error test, so that the throw does not leak the file object.
  g_object_unref(file);
  if (!deleted) {
    // The exception takes over the GError, so it must not be freed here.
    throw Gio::Error(error);
  }
}

std::shared_ptr<Entity> DataInterface::create_internal(Type type,
                                                       const std::optional<std::string>& id) {
  // Stricter than an explicit id in save: the character rule for generated ids applies here as
  // well.
  if (id && !is_valid_generated_id(*id)) {
    throw RuntimeError(RuntimeError::INVALID, quoted_id_message("Invalid Entity ID: ", *id));
  }
  std::shared_ptr<Entity> entity = std::dynamic_pointer_cast<Entity>(type.create());
  // A type that cannot be created, or is no entity, gives null instead of an exception, so callers
  // must test the result.
  if (entity && id) {
    entity->set_id(*id);
  }
  return entity;
}

}  // namespace Quillory
