/*
 * Keeps the two device paths in one process-wide object, filled with the build's values on first
 * use and again by reset; the getters return references into it, so a held reference shows later
 * changes.
 */
#include "libvelkin/Apps/Device.h"

#include "DevicePaths.h"

namespace Pandora::Apps {

namespace {

struct Paths {
  std::string df_program = ZORVANE_DF_PROGRAM;
  std::string default_runscript = ZORVANE_RUNSCRIPT;
};

Paths& paths() {
  static auto* current = new Paths;
  return *current;
}

}  // namespace

const std::string& Device::get_df_program() { return paths().df_program; }

const std::string& Device::get_default_runscript() { return paths().default_runscript; }

void Device::set_df_program(const std::string& program) { paths().df_program = program; }

void Device::set_default_runscript(const std::string& path) { paths().default_runscript = path; }

void Device::reset() { paths() = Paths{}; }

}  // namespace Pandora::Apps
