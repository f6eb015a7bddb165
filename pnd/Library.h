#pragma once

#include "pnd/ConfHandle.h"
#include "pnd/DiscoRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LibPnd {

// The viewer that a launch with kExecHasInfo runs instead of the application's own executable.
struct ExecInfo {
  std::string viewer;
  std::optional<std::string> viewer_args;
};

// One entry of the table of configuration file names.
struct ConfFilename {
  int file_id;
  std::string filename;
};

// The calls the package library makes of the handheld's package library, one operation per call.
// The process uses one instance (get()); tests install their own with set().
class Library {
 public:
  using OptString = std::optional<std::string>;

  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  virtual ~Library() = default;

  // Discovery: the records of every application found along searchpath, with the overrides found
  // along overrides_searchpath applied; no box at all when the search could not run.
  virtual std::optional<std::vector<DiscoRecord>> disco_search(
      const std::string& searchpath, const std::string& overrides_searchpath) = 0;

  // Launching. Results: 1 done (or started), 0 the runscript could not be started, -1 it failed.
  virtual int apps_exec_disco(const std::string& runscript, const DiscoRecord& record,
                              unsigned options, const ExecInfo* info) = 0;
  virtual int apps_exec(const std::string& runscript, const std::string& fullpath,
                        const std::string& unique_id, const std::string& rel_exec,
                        const OptString& rel_startdir, const OptString& args, unsigned clockspeed,
                        unsigned options) = 0;
  // The command line of the last launch call, absent when that call could not build one.
  virtual OptString apps_exec_runline() = 0;

  // Mounting; results as for launching.
  virtual int pnd_mount(const std::string& runscript, const std::string& fullpath,
                        const std::string& unique_id) = 0;
  virtual int pnd_unmount(const std::string& runscript, const std::string& fullpath,
                          const std::string& unique_id) = 0;

  // Configuration files.
  virtual std::string conf_query_searchpath() = 0;
  virtual const std::vector<ConfFilename>& conf_filenames() = 0;
  virtual std::unique_ptr<ConfHandle> conf_fetch_by_path(const std::string& path) = 0;
  virtual OptString conf_get_as_char(const ConfHandle& handle, const std::string& key) = 0;
  virtual int conf_get_as_int_d(const ConfHandle& handle, const std::string& key,
                                int default_value) = 0;
  virtual void conf_set_char(ConfHandle& handle, const std::string& key,
                             const std::string& value) = 0;
  virtual void conf_set_int(ConfHandle& handle, const std::string& key, int value) = 0;
  virtual bool conf_write(const ConfHandle& handle, const std::string& path) = 0;
  // The first folder of searchpath that holds filename, joined with it.
  virtual OptString locate_filename(const std::string& searchpath, const std::string& filename) = 0;

  static Library& get();
  // Test seam: installs library as the process's instance; null restores the default one.
  static void set(std::shared_ptr<Library> library);

 private:
  static std::shared_ptr<Library>& current();
};

}  // namespace LibPnd
