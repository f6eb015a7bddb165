#pragma once

#include "pnd/Library.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LibPnd {

// A package library for tests: it records every call and answers from a script. Configuration
// files that the script does not name are read from disk as the default library reads them.
class RecordingLibrary : public Library {
 public:
  struct Call {
    std::string name;
    std::vector<std::string> args;  // absent strings as "(null)"
  };

  // Makes one and installs it as the process's library.
  static std::shared_ptr<RecordingLibrary> install();

  // The script.
  std::optional<std::vector<DiscoRecord>> box = std::vector<DiscoRecord>{};
  std::deque<int> mount_results;    // one per pnd_mount call; 1 once they run out
  std::deque<int> unmount_results;  // likewise for pnd_unmount
  std::deque<int> exec_results;     // likewise for both launch calls
  std::string conf_searchpath;
  std::vector<ConfFilename> filenames{{2, "apps.conf"}, {4, "desktop.conf"}};
  std::map<std::string, std::optional<std::vector<ConfHandle::Entry>>>
      conf_files;  // none: no handle
  bool write_succeeds = true;

  // What happened.
  std::vector<Call> calls;
  std::map<std::string, std::vector<ConfHandle::Entry>> written;  // path to what was written
  std::vector<std::string> call_names() const;
  std::vector<Call> calls_named(const std::string& name) const;
  size_t count(const std::string& name) const { return calls_named(name).size(); }

  std::optional<std::vector<DiscoRecord>> disco_search(
      const std::string& searchpath, const std::string& overrides_searchpath) override;
  int apps_exec_disco(const std::string& runscript, const DiscoRecord& record, unsigned options,
                      const ExecInfo* info) override;
  int apps_exec(const std::string& runscript, const std::string& fullpath,
                const std::string& unique_id, const std::string& rel_exec,
                const OptString& rel_startdir, const OptString& args, unsigned clockspeed,
                unsigned options) override;
  OptString apps_exec_runline() override;
  int pnd_mount(const std::string& runscript, const std::string& fullpath,
                const std::string& unique_id) override;
  int pnd_unmount(const std::string& runscript, const std::string& fullpath,
                  const std::string& unique_id) override;
  std::string conf_query_searchpath() override;
  const std::vector<ConfFilename>& conf_filenames() override;
  std::unique_ptr<ConfHandle> conf_fetch_by_path(const std::string& path) override;
  OptString conf_get_as_char(const ConfHandle& handle, const std::string& key) override;
  int conf_get_as_int_d(const ConfHandle& handle, const std::string& key,
                        int default_value) override;
  void conf_set_char(ConfHandle& handle, const std::string& key, const std::string& value) override;
  void conf_set_int(ConfHandle& handle, const std::string& key, int value) override;
  bool conf_write(const ConfHandle& handle, const std::string& path) override;
  OptString locate_filename(const std::string& searchpath, const std::string& filename) override;

  // The run line a launch call leaves: the call's name and arguments, each in brackets.
  static std::string runline_of(const Call& call);

 private:
  int record_launch(Call call);
  static int next(std::deque<int>& results);

  OptString runline_;
};

}  // namespace LibPnd
