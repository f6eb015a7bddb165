#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Layers/Controls/Chooser/ChooserBase.h"

namespace Data::Packages {
class AppItem;
class CategoryBase;
class PndData;
}  // namespace Data::Packages

namespace Layers::Controls {

// Picks one installed PND application by browsing the PND categories. Applications of one title
// show as one item; when several packages hold that title, the user picks the package in a
// pop-up.
class PndAppChooser : public Chooser::ChooserBase {
 public:
  // Without an index, the data provider's.
  PndAppChooser(std::string id, std::string title,
                std::shared_ptr<Data::Packages::PndData> pnd_data = nullptr);

  // Opens on the given application's category with its title selected. The chosen package's
  // application of the chosen title; the given application when the user leaves.
  std::shared_ptr<Data::Packages::AppItem> run(const std::shared_ptr<Data::Packages::AppItem>& app);

 protected:
  int get_first_run_selection_index(const std::string& starting_key) override;
  std::optional<std::string> get_run_result() override { return result_path_; }
  std::shared_ptr<Chooser::ChooserSelector> create_selector(const std::string& key, int16_t xpos,
                                                            int16_t ypos,
                                                            int16_t max_height) override;
  void update_header(Menus::ChooserHeader& header, Chooser::ChooserSelector& selector) override;
  bool process_activation(Chooser::ChooserSelector& selector) override;
  std::string get_selected_key(Chooser::ChooserSelector& selector) override;
  std::string get_parent_key(Chooser::ChooserSelector& selector) override;
  std::string get_parent_child_name(Chooser::ChooserSelector& selector) override;

 private:
  std::shared_ptr<Data::Packages::AppItem> find_chosen_app(const std::string& path) const;

  std::shared_ptr<Data::Packages::PndData> pnd_data_;
  std::shared_ptr<Data::Packages::AppItem> app_;
  std::shared_ptr<Data::Packages::CategoryBase> app_category_;
  std::optional<std::string> selected_title_;
  std::optional<std::string> selected_app_id_;
  std::optional<std::string> selected_pnd_id_;
  std::optional<std::string> result_path_;
};

}  // namespace Layers::Controls
