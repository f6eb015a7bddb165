/*
 * Builds test packages by running a packaging script on a temporary description file, and writes a
 * small shell script that plays df with a fixed answer.
 */
#include "pnd/testing/PackageBuilder.h"

#include "pnd/testing/TempDir.h"
#include "pnd/testing/TestPaths.h"

#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/shell.h>
#include <glibmm/spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <vector>

namespace LibPnd {

void PackageBuilder::build(const std::string& output, const std::string& description,
                           const std::optional<std::string>& payload) {
  TempDir::write_file(output + ".xml", description);
  std::vector<std::string> argv{"bash", PND_TEST_MAKE_PND, output, output + ".xml"};
  if (payload) argv.push_back(*payload);
  std::string errors;
  int status = 0;
  Glib::spawn_sync("", argv, Glib::SpawnFlags::SEARCH_PATH, {}, nullptr, &errors, &status);
  // Removed before the status is looked at, so a failing script leaves no description file behind.
  g_remove((output + ".xml").c_str());
  // This is a wait status, not an exit code, so a script ended by a signal fails the first test.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("make-pnd.sh failed: " + errors);
  }
}

std::string PackageBuilder::runscript() { return PND_TEST_RUNSCRIPT; }

void PackageBuilder::write_fake_df(const std::string& path, const std::string& mount_point) {
  // The quoted mount point joins the echoed text as one argument, so blanks in it survive.
  TempDir::write_file(path,
                      "#!/bin/sh\necho 'Filesystem 1K-blocks Used Available Use% Mounted on'\n"
                      "echo '/dev/fake 1000 10 990 1% '" +
                          Glib::shell_quote(mount_point) + "\n");
  TempDir::make_executable(path);
}

}  // namespace LibPnd
