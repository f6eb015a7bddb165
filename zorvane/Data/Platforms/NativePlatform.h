#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Data/Platforms/Platform.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"

namespace Data::Platforms {
class NativePlatformCategory;
class PlatformProvider;
}  // namespace Data::Platforms

// The one platform whose games are the applications of the installed PND packages, grouped by
// their PND categories: the entity "native_platform" in the configuration folder.
class NativePlatform : public Platform {
 public:
  using CategoryList =
      Quillory::Gee::List<std::shared_ptr<Data::Platforms::NativePlatformCategory>>;

  static constexpr const char* ID = "native_platform";

  // Named "Pandora", with the id "native_platform" and no categories.
  NativePlatform();
  static std::shared_ptr<NativePlatform> create();

  // "NativePlatform"; property "categories".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The included main categories, in order; never null.
  const std::shared_ptr<CategoryList>& get_categories() const { return categories_; }
  void set_categories(const std::shared_ptr<CategoryList>& categories);

  PlatformType get_platform_type() const override { return PlatformType::NATIVE; }

  // Always stored as "native_platform": asking for a generated id is a programming error.
  std::optional<std::string> generate_id() const override;
  // The PND list.
  std::shared_ptr<Data::GameList::GameListProvider> create_provider() override;

  // Only "appearance" (when set) and "categories".
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  // A mapping is applied key by key; anything else is refused.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

  // What the edit menu's save does: saves and rescans through provider, telling
  // message "Scanning category '%s'..." per folder; false with error told on failure.
  bool save_from_menu(Data::Platforms::PlatformProvider& provider,
                      const std::function<void(const std::string&)>& message,
                      const std::function<void(const std::string&)>& error);

 private:
  std::shared_ptr<CategoryList> categories_;
};
