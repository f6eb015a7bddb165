#include "testsupport/HarnessXvfb.h"

#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// The process a display's lock file names (the server writes its process id there), or -1.
GPid lock_holder(const std::string& lock) {
  gchar* text = nullptr;
  if (!g_file_get_contents(lock.c_str(), &text, nullptr, nullptr)) return -1;
  char* end = nullptr;
  const long pid = std::strtol(g_strstrip(text), &end, 10);
  const bool whole = end != nullptr && *end == '\0' && end != text;
  g_free(text);
  return whole ? static_cast<GPid>(pid) : -1;
}

}  // namespace

HarnessXvfb::HarnessXvfb() {
  const char* previous = g_getenv("DISPLAY");
  had_display_ = previous != nullptr;
  if (previous) previous_display_ = previous;
  gchar* xvfb = g_find_program_in_path("Xvfb");
  if (!xvfb) return;
  std::string program = xvfb;
  g_free(xvfb);
  for (int number = 90 + getpid() % 50; number < 200 && !running_; number++) {
    std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    if (g_file_test(lock.c_str(), G_FILE_TEST_EXISTS)) continue;
    std::string display = std::string(":").append(std::to_string(number));
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const char* argv[] = {program.c_str(), display.c_str(), "-screen", "0",
                          "800x480x24",    "-nolisten",     "tcp",     nullptr};
    GPid pid = 0;
    if (!g_spawn_async(nullptr, const_cast<char**>(argv), nullptr,
                       GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL |
                                   G_SPAWN_STDERR_TO_DEV_NULL),
                       nullptr, nullptr, &pid, nullptr))
      return;
    // Up to five seconds for the socket. Two test programs can pick one number at once; the
    // server that loses the lock exits, while the socket it waits for is the winner's, which ends
    // with the winner's test. So the server is ours only when its lock file names our process.
    for (int wait = 0; wait < 100; wait++) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;
      if (g_file_test(socket.c_str(), G_FILE_TEST_EXISTS) && lock_holder(lock) == pid) {
        running_ = true;
        break;
      }
      g_usleep(50 * 1000);
    }
    if (running_) {
      pid_ = pid;
      display_ = display;
      g_setenv("DISPLAY", display_.c_str(), TRUE);
    } else {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
}

HarnessXvfb::~HarnessXvfb() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (had_display_)
    g_setenv("DISPLAY", previous_display_.c_str(), TRUE);
  else
    g_unsetenv("DISPLAY");
}
