#pragma once

#include <glibmm/regex.h>

#include <string>

#include "Layers/Controls/Chooser/ChooserSelector.h"

namespace Layers::Controls::Chooser {

// The list of one folder of the file chooser: its folders (named with a trailing "/") and the
// files the extension expression accepts. A key naming a file lists the file's folder with the
// file selected.
class FileSelector : public ChooserSelector {
 public:
  static constexpr const char* ID = "file_selector";

  // The folder that a key lists.
  static std::string path_of_key(const std::string& key);

  FileSelector(const std::string& key, const std::string& root, int16_t xpos, int16_t ypos,
               int16_t max_height, Glib::RefPtr<Glib::Regex> expression);

  const std::string& get_path() const { return path_; }
  const std::string& get_key() const { return key_; }
  // ".." gives the folder above; a folder item's path ends with "/".
  std::string get_selected_path();

 protected:
  void populate_items(ItemList& items) override;
  std::optional<std::string> get_initial_selected_item_name() override;

 private:
  Glib::RefPtr<Glib::Regex> expression_;
  std::string key_;
  std::string root_;
  std::string path_;
  bool is_folder_;
};

}  // namespace Layers::Controls::Chooser
