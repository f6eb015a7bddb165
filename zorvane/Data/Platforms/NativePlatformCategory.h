#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/ContainerKinds.h"
#include "Data/MenuObject.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"
#include "libquillory/Object.h"

namespace Data::Platforms {

// One PND main category that the native platform shows, with the subcategories and the
// applications left out of it. Stored inside "native_platform" by the general mapping.
class NativePlatformCategory : public Quillory::Object, public MenuObject {
 public:
  using Text = std::optional<std::string>;
  using StringList = Quillory::Gee::List<std::string>;

  // No name and two empty lists.
  NativePlatformCategory();
  static std::shared_ptr<NativePlatformCategory> create(const Text& name = std::nullopt);

  // "DataPlatformsNativePlatformCategory"; properties "name", "excluded-subcategories",
  // "excluded-apps".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const Text& get_name() const { return name_; }
  void set_name(const Text& name);
  // Never null: setting null (a file's "!!null") sets a new empty list.
  const std::shared_ptr<StringList>& get_excluded_subcategories() const {
    return excluded_subcategories_;
  }
  void set_excluded_subcategories(const std::shared_ptr<StringList>& subcategories);
  const std::shared_ptr<StringList>& get_excluded_apps() const { return excluded_apps_; }
  void set_excluded_apps(const std::shared_ptr<StringList>& app_ids);

 private:
  Text name_;
  std::shared_ptr<StringList> excluded_subcategories_;
  std::shared_ptr<StringList> excluded_apps_;
};

}  // namespace Data::Platforms
