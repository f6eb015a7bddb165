#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Layers::Controls::Chooser {

// One row of a chooser list: a folder (opens a list) or a file (a leaf), with an optional id
// and the alternatives the user may pick from.
class ChooserSelectorItem {
 public:
  static std::shared_ptr<ChooserSelectorItem> new_folder(std::string name);
  static std::shared_ptr<ChooserSelectorItem> new_file(std::string name,
                                                       std::optional<std::string> id);

  ChooserSelectorItem(std::string name, std::optional<std::string> id, bool is_folder);
  ChooserSelectorItem(const ChooserSelectorItem&) = delete;
  ChooserSelectorItem& operator=(const ChooserSelectorItem&) = delete;

  bool get_is_folder() const { return is_folder_; }
  const std::string& get_name() const { return name_; }
  // The id, else the name.
  const std::string& get_id() const { return id_ ? *id_ : name_; }
  const std::optional<std::string>& get_secondary_id() const { return secondary_id_; }
  void set_secondary_id(std::string id) { secondary_id_ = std::move(id); }
  // Null until a second alternative is added.
  const std::vector<std::string>* get_secondary_ids() const {
    return secondary_ids_ ? &*secondary_ids_ : nullptr;
  }
  // The first becomes the secondary id; the secondary id then stays until the user picks.
  void add_secondary_id(std::string id);
  // Lets the user pick an alternative in a pop-up at (x, y); picking the starting one (the
  // alternative equal to the id, else the first) changes nothing. False when the user left the
  // pop-up with Escape or Home: nothing was picked.
  bool choose_secondary_id(int16_t x, int16_t y, uint8_t alpha);

  // Folders before files, each kind in the caseless order of names.
  int compare_to(const ChooserSelectorItem& other) const;

 private:
  std::string name_;
  std::optional<std::string> id_;
  std::optional<std::string> secondary_id_;
  std::optional<std::vector<std::string>> secondary_ids_;
  bool is_folder_;
};

}  // namespace Layers::Controls::Chooser
