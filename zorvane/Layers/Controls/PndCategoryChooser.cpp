/*
 * Supplies the base chooser with category lists and with the paths for moving between them. Each
 * hook reads its path from the current selector, and process_activation() stores the final one in
 * result_, which get_run_result() hands back.
 */
#include "Layers/Controls/PndCategoryChooser.h"

#include <glibmm/miscutils.h>

#include "Data/Provider.h"
#include "Layers/Controls/Chooser/PndCategorySelector.h"

namespace Layers::Controls {

using Chooser::PndCategorySelector;

PndCategoryChooser::PndCategoryChooser(std::string id, std::string title,
                                       std::shared_ptr<Data::Packages::PndData> pnd_data)
    : ChooserBase(std::move(id), std::move(title)),
      pnd_data_(pnd_data ? std::move(pnd_data) : Data::pnd_data()) {}

std::shared_ptr<Chooser::ChooserSelector> PndCategoryChooser::create_selector(
    const std::string& key, int16_t xpos, int16_t ypos, int16_t max_height) {
  return std::make_shared<PndCategorySelector>(pnd_data_, key, xpos, ypos, max_height);
}

void PndCategoryChooser::update_header(Menus::ChooserHeader& header,
                                       Chooser::ChooserSelector& selector) {
  // This cast and those below rely on create_selector() making only PndCategorySelector objects.
  header.set_path(static_cast<PndCategorySelector&>(selector).get_path());
}

bool PndCategoryChooser::process_activation(Chooser::ChooserSelector& selector) {
  // Only the choose item ends the choice; activating another row leaves result_ untouched.
  if (!selector.get_is_choose_item_selected()) return false;
  result_ = static_cast<PndCategorySelector&>(selector).get_selected_path();
  return true;
}

std::string PndCategoryChooser::get_selected_key(Chooser::ChooserSelector& selector) {
  return static_cast<PndCategorySelector&>(selector).get_selected_path();
}

// "Games/Puzzle" gives "Games" here and "Puzzle" in get_parent_child_name(), so the two together
// locate the current list within its parent.
std::string PndCategoryChooser::get_parent_key(Chooser::ChooserSelector& selector) {
  return Glib::path_get_dirname(static_cast<PndCategorySelector&>(selector).get_path());
}

std::string PndCategoryChooser::get_parent_child_name(Chooser::ChooserSelector& selector) {
  return Glib::path_get_basename(static_cast<PndCategorySelector&>(selector).get_path());
}

}  // namespace Layers::Controls
