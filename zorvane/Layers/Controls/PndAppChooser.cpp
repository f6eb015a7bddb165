/*
 * Turns an application into a category path, lets the base chooser browse from there, and turns
 * the user's choice back into an application. process_activation() stores the list's path and the
 * chosen title, id and package; once ChooserBase::run() returns, find_chosen_app() looks these up
 * in the category at the returned path.
 */
#include "Layers/Controls/PndAppChooser.h"

#include <glibmm/miscutils.h>

#include "Data/Packages/AppItem.h"
#include "Data/Packages/CategoryBase.h"
#include "Data/Packages/PndData.h"
#include "Data/Provider.h"
#include "Layers/Controls/Chooser/PndAppSelector.h"

namespace Layers::Controls {

using Chooser::PndAppSelector;

PndAppChooser::PndAppChooser(std::string id, std::string title,
                             std::shared_ptr<Data::Packages::PndData> pnd_data)
    : ChooserBase(std::move(id), std::move(title)),
      pnd_data_(pnd_data ? std::move(pnd_data) : Data::pnd_data()) {}

std::shared_ptr<Data::Packages::AppItem> PndAppChooser::run(
    const std::shared_ptr<Data::Packages::AppItem>& app) {
  std::string key;
  app_ = app;
  app_category_ = app && pnd_data_ ? pnd_data_->get_app_category(*app) : nullptr;
  // Without an application, an index or a category the key stays empty.
  if (app_category_) key = app_category_->get_path();
  const std::string path = ChooserBase::run(key).value_or("");
  if (auto chosen = find_chosen_app(path)) return chosen;
  return app_;
}

std::shared_ptr<Data::Packages::AppItem> PndAppChooser::find_chosen_app(
    const std::string& path) const {
  // No title is stored until an application has been activated.
  if (!pnd_data_ || !selected_title_) return nullptr;
  auto category = pnd_data_->get_category_from_path(path);
  if (!category) return nullptr;
  // By title and package: the item's id is only the first package's, and the application of that
  // title in another package may have an id of its own.
  std::shared_ptr<Data::Packages::AppItem> same_title;
  for (const auto& candidate : category->get_apps()) {
    // With "Chess" in packages A and B and B picked, A's candidate is skipped here although its
    // title fits. A missing title or package compares as "".
    if (candidate->get_title().value_or("") != *selected_title_ ||
        candidate->get_package_id().value_or("") != selected_pnd_id_.value_or("")) {
      continue;
    }
    // An exact id wins over an earlier match; otherwise the first one of that title and package is
    // taken.
    if (candidate->get_id() == selected_app_id_) return candidate;
    if (!same_title) same_title = candidate;
  }
  return same_title;
}

// Runs after run() has stored app_; the title gives the row, and row 0 is used without an
// application.
int PndAppChooser::get_first_run_selection_index(const std::string&) {
  if (!app_) return 0;
  return get_index_of_item_named(app_->get_title().value_or(""));
}

std::shared_ptr<Chooser::ChooserSelector> PndAppChooser::create_selector(const std::string& key,
                                                                         int16_t xpos, int16_t ypos,
                                                                         int16_t max_height) {
  return std::make_shared<PndAppSelector>(pnd_data_, key, xpos, ypos, max_height);
}

void PndAppChooser::update_header(Menus::ChooserHeader& header,
                                  Chooser::ChooserSelector& selector) {
  // The casts in this class hold because create_selector() makes only PndAppSelector objects.
  header.set_path(static_cast<PndAppSelector&>(selector).get_path());
}

bool PndAppChooser::process_activation(Chooser::ChooserSelector& selector) {
  auto& list = static_cast<PndAppSelector&>(selector);
  result_path_ = list.get_path();
  // Activating a folder leaves the stored title, id and package as they were.
  if (list.get_is_folder_selected()) return false;
  selected_title_ = list.selected_item();
  selected_app_id_ = list.selected_item_id();
  selected_pnd_id_ = list.selected_item_secondary_id();
  return true;
}

std::string PndAppChooser::get_selected_key(Chooser::ChooserSelector& selector) {
  return static_cast<PndAppSelector&>(selector).get_selected_path();
}

// A path of "Games/Puzzle" gives "Games"; GLib gives "." for a path without a slash.
std::string PndAppChooser::get_parent_key(Chooser::ChooserSelector& selector) {
  return Glib::path_get_dirname(static_cast<PndAppSelector&>(selector).get_path());
}

// The last part of the path, "Puzzle" for "Games/Puzzle", is the list's own name within its
// parent.
std::string PndAppChooser::get_parent_child_name(Chooser::ChooserSelector& selector) {
  return Glib::path_get_basename(static_cast<PndAppSelector&>(selector).get_path());
}

}  // namespace Layers::Controls
