#pragma once

#include "libvelkin/Apps/ExecOption.h"
#include "libvelkin/Apps/ExecOptionX11.h"
#include "libvelkin/Apps/ObjectFlags.h"
#include "pnd/DiscoRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Pandora::Apps {

// One application as discovery found it, with its own copy of the discovery record.
class App {
 public:
  using OptString = std::optional<std::string>;

  explicit App(const LibPnd::DiscoRecord& record);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const OptString& get_path() const { return record_.path; }
  const OptString& get_filename() const { return record_.filename; }
  uint32_t get_pnd_icon_pos() const { return record_.pnd_icon_pos; }
  uint8_t get_subapp_number() const { return record_.subapp_number; }
  ObjectFlags get_flags() const { return static_cast<ObjectFlags>(record_.object_flags); }
  const OptString& get_package_id() const { return record_.package_id; }
  const OptString& get_title() const { return record_.title; }
  const OptString& get_description() const { return record_.description; }
  const OptString& get_id() const { return record_.id; }
  const OptString& get_appdata_dirname() const { return record_.appdata_dirname; }
  const OptString& get_icon() const { return record_.icon; }
  const OptString& get_exec_command() const { return record_.exec_command; }
  const OptString& get_exec_arguments() const { return record_.exec_arguments; }
  const OptString& get_startdir() const { return record_.startdir; }
  const OptString& get_main_category() const { return record_.main_category; }
  const OptString& get_main_category1() const { return record_.main_category1; }
  const OptString& get_main_category2() const { return record_.main_category2; }
  const OptString& get_alt_category() const { return record_.alt_category; }
  const OptString& get_alt_category1() const { return record_.alt_category1; }
  const OptString& get_alt_category2() const { return record_.alt_category2; }
  const OptString& get_preview_pic1() const { return record_.preview_pic1; }
  const OptString& get_preview_pic2() const { return record_.preview_pic2; }
  const OptString& get_mkdir_sp() const { return record_.mkdir_sp; }
  const OptString& get_info_name() const { return record_.info_name; }
  const OptString& get_info_filename() const { return record_.info_filename; }
  const OptString& get_info_type() const { return record_.info_type; }
  const OptString& get_version_major() const { return record_.version_major; }
  const OptString& get_version_minor() const { return record_.version_minor; }
  const OptString& get_version_release() const { return record_.version_release; }
  const OptString& get_version_build() const { return record_.version_build; }
  const OptString& get_package_version_major() const { return record_.package_version_major; }
  const OptString& get_package_version_minor() const { return record_.package_version_minor; }
  const OptString& get_package_version_release() const { return record_.package_version_release; }
  const OptString& get_package_version_build() const { return record_.package_version_build; }

  // The clock speed text read as a base-10 number; 0 (none) when absent, negative or not a number.
  uint32_t get_clockspeed() const;
  // "req" is REQUIRED and "stop" STOP, exactly; anything else IGNORE.
  ExecOptionX11 get_exec_option_x11() const;
  // The path followed directly by the file name.
  std::string get_fullpath() const;

  // Launches through the package library; -1 (or no run line) without a usable runscript.
  int execute(ExecOption options = ExecOption::NONE) const;
  OptString get_runline(ExecOption options = ExecOption::NONE) const;
  int execute_viewer(const std::string& viewer, const OptString& viewer_args,
                     ExecOption options = ExecOption::NONE) const;
  OptString get_runline_viewer(const std::string& viewer, const OptString& viewer_args,
                               ExecOption options = ExecOption::NONE) const;
  // Absent exec command, start folder or arguments and a clock speed of 0 stand for the
  // application's own.
  int execute_full(const OptString& exec_command, const OptString& startdir,
                   const OptString& arguments, uint32_t clockspeed,
                   ExecOption options = ExecOption::NONE) const;
  OptString get_runline_full(const OptString& exec_command, const OptString& startdir,
                             const OptString& arguments, uint32_t clockspeed,
                             ExecOption options = ExecOption::NONE) const;

  const LibPnd::DiscoRecord& get_record() const { return record_; }

 private:
  // The package library's result; none when there is no usable runscript.
  std::optional<int> exec_disco(unsigned options, const OptString& viewer,
                                const OptString& viewer_args) const;
  std::optional<int> exec_full(const OptString& exec_command, const OptString& startdir,
                               const OptString& arguments, uint32_t clockspeed,
                               unsigned options) const;

  LibPnd::DiscoRecord record_;
};

}  // namespace Pandora::Apps
