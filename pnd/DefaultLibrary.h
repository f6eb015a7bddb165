#pragma once

#include "pnd/Library.h"

#include <string>
#include <vector>

namespace LibPnd {

// The package library of this system: discovery reads package files and application folders
// (PackageFile) along the search path, configuration files are ConfHandle files found along the
// configuration search path, and mounting and launching run the runscript directly, without a
// shell. The runscript's command lines:
//
//   RUNSCRIPT mount   --mount-root DIR --df PROGRAM --package PATH --id ID
//   RUNSCRIPT unmount --mount-root DIR --df PROGRAM --package PATH --id ID
//   RUNSCRIPT run     --mount-root DIR --df PROGRAM --package PATH --id ID [--startdir DIR]
//                     [--clock MHZ] [--no-union] [--no-x11] [--viewer] -- COMMAND [ARGUMENT...]
//
// A package's command and start folder must lie inside its mount folder (the command relative,
// neither climbing out with ".."); a launch that names others is refused with a warning naming
// the package. Only a viewer (kExecHasInfo), the system's program, is run as given.
//
// Discovery order (the box order): the search path's folders in order (the matches of one "*"
// element in byte order), within a folder its entries in byte order of their names, within a
// package its applications in document order.
class DefaultLibrary : public Library {
 public:
  struct Settings {
    std::string conf_searchpath;
    std::string mount_root;
    std::string df_program;

    // The device's values (the build settings).
    static Settings device();
  };

  DefaultLibrary();
  explicit DefaultLibrary(Settings settings);

  const Settings& get_settings() const { return settings_; }

  std::optional<std::vector<DiscoRecord>> disco_search(
      const std::string& searchpath, const std::string& overrides_searchpath) override;
  int apps_exec_disco(const std::string& runscript, const DiscoRecord& record, unsigned options,
                      const ExecInfo* info) override;
  int apps_exec(const std::string& runscript, const std::string& fullpath,
                const std::string& unique_id, const std::string& rel_exec,
                const OptString& rel_startdir, const OptString& args, unsigned clockspeed,
                unsigned options) override;
  OptString apps_exec_runline() override { return runline_; }
  int pnd_mount(const std::string& runscript, const std::string& fullpath,
                const std::string& unique_id) override;
  int pnd_unmount(const std::string& runscript, const std::string& fullpath,
                  const std::string& unique_id) override;
  std::string conf_query_searchpath() override { return settings_.conf_searchpath; }
  const std::vector<ConfFilename>& conf_filenames() override;
  std::unique_ptr<ConfHandle> conf_fetch_by_path(const std::string& path) override;
  OptString conf_get_as_char(const ConfHandle& handle, const std::string& key) override;
  int conf_get_as_int_d(const ConfHandle& handle, const std::string& key,
                        int default_value) override;
  void conf_set_char(ConfHandle& handle, const std::string& key, const std::string& value) override;
  void conf_set_int(ConfHandle& handle, const std::string& key, int value) override;
  bool conf_write(const ConfHandle& handle, const std::string& path) override;
  OptString locate_filename(const std::string& searchpath, const std::string& filename) override;

  // The run line form of argv: every argument shell-quoted, joined by blanks.
  static std::string quote_command_line(const std::vector<std::string>& argv);

 private:
  std::vector<std::string> runscript_argv(const std::string& runscript, const char* action,
                                          const std::string& fullpath,
                                          const std::string& unique_id) const;
  int mount_call(const std::string& runscript, const char* action, const std::string& fullpath,
                 const std::string& unique_id);
  // The launch calls' common road; viewer says that command is a viewer rather than the package's.
  int exec(const std::string& runscript, const std::string& fullpath, const std::string& unique_id,
           const std::string& command, bool viewer, const OptString& rel_startdir,
           const OptString& args, unsigned clockspeed, unsigned options);

  Settings settings_;
  OptString runline_;
};

}  // namespace LibPnd
