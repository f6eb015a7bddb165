/*
 * Keeps stored programs in memory and answers lookups by entity id or application id. The lookups,
 * save_program and remove_program go through ensure_loaded, which fills the maps on first use.
 * programs_ holds the objects, ids_ their order, and by_app_id_ is an index derived from both;
 * saving and removing update the first two and then rebuild the index. The file is written or
 * removed before the maps change, so a failure there leaves the cached state as it was.
 */
#include "Data/Programs/ProgramProvider.h"

#include "Data/Packages/PndData.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Provider.h"
#include "Data/Utility.h"

#include "libquillory/ClassBuilder.h"

#include <glib.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <algorithm>

namespace Data::Programs {

namespace {

std::string strip(const std::string& text) {
  const char* blanks = " \t\n\r\v\f";
  auto first = text.find_first_not_of(blanks);
  // Without this check, blank text would pass npos to substr, which throws.
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

Quillory::Type ProgramProvider::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramProvider, Quillory::EntityProvider>(
          "DataProgramsProgramProvider")
          .build();
  return type;
}

ProgramProvider::ProgramProvider(std::string root_folder)
    : Quillory::EntityProvider(Program::static_type(), std::move(root_folder)) {}

void ProgramProvider::ensure_loaded() {
  if (ids_) return;
  // ids_ also marks the cache as loaded. Setting it before the load makes a nested call return at
  // once instead of loading again.
  ids_.emplace();
  load_provided_entities(*this, "ProgramProvider", "program",
                         [&](const std::string& id, std::shared_ptr<Quillory::Entity> entity) {
                           auto program = std::dynamic_pointer_cast<Program>(std::move(entity));
                           // An id enters ids_ only when it is new to the map, so the two hold the
                           // same ids.
                           if (program && programs_.emplace(id, program).second)
                             ids_->push_back(id);
                         });
  rebuild_app_index();
}

void ProgramProvider::rebuild_app_index() {
  by_app_id_.clear();
  for (const auto& id : *ids_) {
    const auto& program = programs_.at(id);
    // When two programs share an application id, the one later in ids_ wins.
    if (program->get_app_id()) by_app_id_[*program->get_app_id()] = program;
  }
}

std::shared_ptr<Program> ProgramProvider::get_program(const std::string& id) {
  ensure_loaded();
  auto found = programs_.find(id);
  return found != programs_.end() ? found->second : nullptr;
}

ProgramProvider::ProgramList ProgramProvider::get_all_programs() {
  ensure_loaded();
  ProgramList list;
  for (const auto& id : *ids_) list.push_back(programs_.at(id));
  // The pointer stays valid because get_name returns a reference to the name stored in the
  // program.
  Utility::sort_by_name(list, [](const auto& program) { return program->get_name().c_str(); });
  return list;
}

std::shared_ptr<Program> ProgramProvider::get_program_for_app(const std::string& app_id) {
  ensure_loaded();
  if (auto found = by_app_id_.find(app_id); found != by_app_id_.end()) return found->second;
  for (const auto& id : *ids_) {
    const auto& program = programs_.at(id);
    for (const auto& app : program->get_matching_apps())
      if (app->get_id() == app_id) return program;
  }
  // The new program is not put in the maps, so each such call makes another one until a save.
  auto program = std::make_shared<Program>();
  program->set_app_id(app_id);
  auto index = Data::pnd_data();
  if (auto app = index ? index->get_app(app_id, std::nullopt, Data::Packages::AppIdType::EXACT)
                       : nullptr) {
    // An application without arguments gives an empty text here; the value stays unset when the
    // index has no such application.
    program->get_default_settings()->set_extra_arguments(app->get_exec_arguments().value_or(""));
    program->get_default_settings()->set_clockspeed(app->get_clockspeed());
  }
  return program;
}

std::shared_ptr<Quillory::Entity> ProgramProvider::get_entity(const std::string& id) {
  if (auto program = get_program(id)) return program;
  return get_program_for_app(id);
}

// Finds files that are on disk but not in programs_, such as one that could not be read.
bool ProgramProvider::stored_file_exists(const std::string& id) const {
  auto path = Glib::build_filename(get_data_interface().get_root_folder(),
                                   Program::static_type().name(), id);
  return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
}

bool ProgramProvider::save_program(const std::shared_ptr<Program>& program, const std::string& id,
                                   std::string& error_text) {
  ensure_loaded();
  if (strip(id).empty()) {
    error_text = "Bad app_id";
    return false;
  }
  // The listing skips hidden names: such a file would never be loaded again.
  if (id.front() == '.') {
    error_text = "Bad app_id (id " + id + "): an id may not begin with \".\"";
    return false;
  }
  // Copied before the save, which gives the program its new id. For an unsaved program it is empty
  // and differs from any id, so the conflict check runs; saving under the same id skips it.
  const auto old_id = program->get_id();
  if (old_id != id && (programs_.count(id) > 0 || stored_file_exists(id))) {
    error_text = "Conflict with existing program (id " + id + ")";
    return false;
  }
  if (!save_stored(get_data_interface(), *program, id, std::nullopt, nullptr, &error_text))
    return false;
  if (old_id && *old_id != id) {
    try {
      get_data_interface().remove<Program>(*old_id);
    } catch (const Glib::Error&) {
      // The new file is written; a stale old one only shows up as a second program.
    }
    programs_.erase(*old_id);
    ids_->erase(std::remove(ids_->begin(), ids_->end(), *old_id), ids_->end());
  }
  // second is true only for a new key, so saving again under the same id does not list it twice.
  if (programs_.insert_or_assign(id, program).second) ids_->push_back(id);
  rebuild_app_index();
  return true;
}

bool ProgramProvider::remove_program(const std::shared_ptr<Program>& program,
                                     std::string& error_text) {
  ensure_loaded();
  try {
    remove(*program);
  } catch (const Glib::Error& error) {
    error_text = error.what();
    return false;
  }
  if (program->get_id()) {
    programs_.erase(*program->get_id());
    ids_->erase(std::remove(ids_->begin(), ids_->end(), *program->get_id()), ids_->end());
  }
  rebuild_app_index();
  return true;
}

void ProgramProvider::rebuild_program_apps() {
  // The call does not force a load. by_app_id_ needs no rebuild below, as it depends on the
  // application ids and not on the matches.
  if (!ids_) return;
  for (const auto& id : *ids_) programs_.at(id)->rebuild_apps();
}

}  // namespace Data::Programs
