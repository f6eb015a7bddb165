#pragma once

#include <string>

// A temporary install folder and configuration folder for one run of the program. While it
// lives the configuration folder is the working directory; both are deleted at the end.
class HarnessTree {
 public:
  HarnessTree();
  ~HarnessTree();
  HarnessTree(const HarnessTree&) = delete;
  HarnessTree& operator=(const HarnessTree&) = delete;

  const std::string& root() const { return root_; }
  const std::string& install_dir() const { return install_dir_; }
  const std::string& config_dir() const { return config_dir_; }
  // The interface font for the run: the system font, else Debian's DejaVu Sans Mono.
  static std::string system_font();

  // Paths are relative to the install or configuration folder; parent folders are made.
  void write_install_file(const std::string& relative, const std::string& text) const;
  void make_install_folder(const std::string& relative) const;
  // Copies the files below source (the shipped install folder, say) into the install folder.
  void copy_install_from(const std::string& source) const;
  void write_config_file(const std::string& relative, const std::string& text) const;
  void make_config_folder(const std::string& relative) const;
  bool config_exists(const std::string& relative) const;
  bool config_is_folder(const std::string& relative) const;
  // The file's text, or "<missing>".
  std::string read_config_file(const std::string& relative) const;

 private:
  std::string root_;
  std::string install_dir_;
  std::string config_dir_;
  std::string previous_dir_;
};
