/*
 * Declares a chooser that fills in the steps of the general one for files. The base class runs the
 * loop and calls the protected methods: first for the starting folder and row, then to build
 * lists, and on each accepted row to either finish or move to another folder. The root and the
 * filter stay fixed after construction, while the result is written when a file is accepted.
 */
#pragma once

#include <glibmm/regex.h>

#include <optional>
#include <string>

#include "Layers/Controls/Chooser/ChooserBase.h"

namespace Layers::Controls {

// Picks one file below a root folder, optionally only files with the given extensions
// ("smc, sfc .zip"). run() gives the file's path, none when the user leaves.
class FileChooser : public Chooser::ChooserBase {
 public:
  FileChooser(std::string id, std::string title, const std::optional<std::string>& file_extensions,
              const std::optional<std::string>& root_path);

  const std::string& get_root_path() const { return root_path_; }

 protected:
  std::string get_first_run_key(const std::string& starting_key) override;
  int get_first_run_selection_index(const std::string& starting_key) override;
  // Empty until process_activation has stored a file.
  std::optional<std::string> get_run_result() override { return result_; }
  std::shared_ptr<Chooser::ChooserSelector> create_selector(const std::string& key, int16_t xpos,
                                                            int16_t ypos,
                                                            int16_t max_height) override;
  void update_header(Menus::ChooserHeader& header, Chooser::ChooserSelector& selector) override;
  void on_selector_scanning(Chooser::ChooserSelector&) override;
  void on_selector_scanned(Chooser::ChooserSelector&) override;
  bool process_activation(Chooser::ChooserSelector& selector) override;
  // One folder has to give the same key by whichever way it is reached, as its list is found again
  // by that key.
  std::string get_selected_key(Chooser::ChooserSelector& selector) override;
  std::string get_parent_key(Chooser::ChooserSelector& selector) override;
  std::string get_parent_child_name(Chooser::ChooserSelector& selector) override;

 private:
  std::string root_path_;
  std::optional<std::string> result_;
  // One compiled filter serves all the lists this chooser creates.
  Glib::RefPtr<Glib::Regex> file_extension_regex_;
};

}  // namespace Layers::Controls
