#pragma once

#include "Data/Packages/AppItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pandora::Apps {
class Pnd;
}

namespace Data::Packages {

// One package file and its applications, in package order.
class PndItem : public Quillory::YamlObject {
 public:
  using OptString = std::optional<std::string>;
  using AppList = std::vector<std::shared_ptr<AppItem>>;

  PndItem();
  // A record copied from the package library's, with its applications in package order.
  static std::shared_ptr<PndItem> new_from_pnd(const Pandora::Apps::Pnd& pnd);

  // "DataPndPndItem".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Keys "pnd_id", "filename", "path" and "apps", the applications nested in package order.
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

  const OptString& get_pnd_id() const { return identity_->pnd_id; }
  void set_pnd_id(OptString value);
  const OptString& get_filename() const { return identity_->filename; }
  void set_filename(OptString value);
  const OptString& get_path() const { return identity_->path; }
  void set_path(OptString value);

  const AppList& get_apps() const { return apps_; }
  // Replaces the applications, attaching each to this package.
  void set_apps(AppList apps);
  void append_app(std::shared_ptr<AppItem> app);

  // The first application whose id equals app_id exactly.
  std::shared_ptr<AppItem> get_app(const std::string& app_id) const;
  // Path immediately followed by the file name.
  std::string get_fullpath() const;

  // Byte order of the pnd ids, an absent id before any present one.
  int compare_to(const PndItem& other) const;

  std::shared_ptr<const AppItem::PndIdentity> identity() const { return identity_; }

 private:
  std::shared_ptr<AppItem::PndIdentity> identity_;
  AppList apps_;
};

}  // namespace Data::Packages
