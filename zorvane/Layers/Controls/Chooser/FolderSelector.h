#pragma once

#include <string>

#include "Layers/Controls/Chooser/ChooserSelector.h"

namespace Layers::Controls::Chooser {

// The list of one folder of the folder chooser: the choose item, then its folders.
class FolderSelector : public ChooserSelector {
 public:
  static constexpr const char* ID = "folder_selector";
  static constexpr const char* CHOOSE_TEXT = "(Choose this folder)";

  FolderSelector(const std::string& key, const std::string& root, int16_t xpos, int16_t ypos,
                 int16_t max_height);

  const std::string& get_path() const { return path_; }
  // The choose item gives the listed folder, ".." the folder above.
  std::string get_selected_path();
  std::string selected_folder() { return selected_item(); }

 protected:
  void populate_items(ItemList& items) override;

 private:
  std::string root_;
  std::string path_;
};

}  // namespace Layers::Controls::Chooser
