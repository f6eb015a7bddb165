#pragma once

#include <string>

// A fresh folder under the system's temporary folder, deleted with everything in it at the end.
class GameListTempDir {
 public:
  GameListTempDir();
  ~GameListTempDir();
  GameListTempDir(const GameListTempDir&) = delete;
  GameListTempDir& operator=(const GameListTempDir&) = delete;

  const std::string& path() const { return path_; }
  // path joined with relative.
  std::string operator/(const std::string& relative) const;

  // Creates the file (and its folders) with text.
  void write_file(const std::string& relative, const std::string& text = "") const;
  void make_folder(const std::string& relative) const;
  // The file's text, or "<missing>".
  std::string read_file(const std::string& relative) const;
  bool exists(const std::string& relative) const;

 private:
  std::string path_;
};
