#pragma once

#include "Data/Programs/Program.h"

#include "libquillory/EntityProvider.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Data::Programs {

// The cache of the stored programs (the folder Program), loaded once on first use.
class ProgramProvider : public Quillory::EntityProvider {
 public:
  using ProgramList = std::vector<std::shared_ptr<Program>>;

  explicit ProgramProvider(std::string root_folder);

  // "DataProgramsProgramProvider".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  std::shared_ptr<Program> get_program(const std::string& id);
  // Sorted by display name, caselessly.
  ProgramList get_all_programs();
  // The stored program for the application id, else the first stored program that matches it,
  // else a new unsaved program for it (seeded from the application when the index knows it).
  std::shared_ptr<Program> get_program_for_app(const std::string& app_id);
  // Answers the ids other entity files hold for programs.
  std::shared_ptr<Quillory::Entity> get_entity(const std::string& id) override;

  // Saves under id; a changed id renames the file (the old one is removed only after the save).
  bool save_program(const std::shared_ptr<Program>& program, const std::string& id,
                    std::string& error_text);
  bool remove_program(const std::shared_ptr<Program>& program, std::string& error_text);
  // After a PND rescan: every loaded program looks its applications up again.
  void rebuild_program_apps();

 private:
  void ensure_loaded();
  void rebuild_app_index();
  bool stored_file_exists(const std::string& id) const;

  // Entity ids in load order, so listings and searches are repeatable.
  std::optional<std::vector<std::string>> ids_;
  std::unordered_map<std::string, std::shared_ptr<Program>> programs_;
  std::unordered_map<std::string, std::shared_ptr<Program>> by_app_id_;
};

}  // namespace Data::Programs
