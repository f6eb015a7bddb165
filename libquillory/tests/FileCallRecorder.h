// Records the store's fsync and rename calls. A test program includes this in exactly one of its
// files: the definitions below come before the C library's, so the store's calls (and GLib's
// rename) reach them first, are recorded and are then passed on to the kernel.
#pragma once

#include <fcntl.h>
#include <glib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace FileCallRecorder {

// A rename, with what each of its two names held just before it.
struct Rename {
  std::string from;
  std::string to;
  std::optional<std::string> from_text;
  std::optional<std::string> to_text;
};

inline int syncs = 0;
inline std::vector<Rename> renames;

inline void reset() {
  syncs = 0;
  renames.clear();
}

inline std::optional<std::string> text_of(const char* path) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path, &contents, &length, nullptr)) return std::nullopt;
  std::string text(contents, length);
  g_free(contents);
  return text;
}

}  // namespace FileCallRecorder

extern "C" int fsync(int fd) {
  ++FileCallRecorder::syncs;
  return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept {
  FileCallRecorder::renames.push_back(
      {from, to, FileCallRecorder::text_of(from), FileCallRecorder::text_of(to)});
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
