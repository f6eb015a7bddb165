#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Layers/Controls/Chooser/ChooserBase.h"

namespace Data::Packages {
class PndData;
}

namespace Layers::Controls {

// Picks a PND category path: a main category, or a main category, "/" and a subcategory. run()
// gives "" for the root list's choose item, none when the user leaves.
class PndCategoryChooser : public Chooser::ChooserBase {
 public:
  // Without an index, the data provider's.
  PndCategoryChooser(std::string id, std::string title,
                     std::shared_ptr<Data::Packages::PndData> pnd_data = nullptr);

 protected:
  std::optional<std::string> get_run_result() override { return result_; }
  std::shared_ptr<Chooser::ChooserSelector> create_selector(const std::string& key, int16_t xpos,
                                                            int16_t ypos,
                                                            int16_t max_height) override;
  void update_header(Menus::ChooserHeader& header, Chooser::ChooserSelector& selector) override;
  bool process_activation(Chooser::ChooserSelector& selector) override;
  std::string get_selected_key(Chooser::ChooserSelector& selector) override;
  std::string get_parent_key(Chooser::ChooserSelector& selector) override;
  std::string get_parent_child_name(Chooser::ChooserSelector& selector) override;

 private:
  std::shared_ptr<Data::Packages::PndData> pnd_data_;
  std::optional<std::string> result_;
};

}  // namespace Layers::Controls
