#pragma once

#include "Data/Packages/PndItem.h"

#include "libquillory/Entity.h"

#include <memory>
#include <vector>

namespace Pandora::Apps {
class Pnd;
}

namespace Data::Packages {

// The catalogue in its stored form: the entity "pnd_cache" in the configuration folder.
class PndCache : public Quillory::Entity {
 public:
  using PndList = std::vector<std::shared_ptr<PndItem>>;

  PndCache() = default;
  // Keeps the given order.
  explicit PndCache(PndList pnds) : pnd_list_(std::move(pnds)) {}
  // Records copied from the package library's packages, sorted by pnd id (stable). A package or
  // an application whose id is no single path element is left out, with a warning (as on reading).
  static std::shared_ptr<PndCache> new_from_pnds(
      const std::vector<std::shared_ptr<Pandora::Apps::Pnd>>& pnds);

  // "DataPndPndCache".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const PndList& get_pnd_list() const { return pnd_list_; }
  void set_pnd_list(PndList pnds) { pnd_list_ = std::move(pnds); }

  // Stable sort by pnd id.
  static void sort_pnds(PndList& pnds);

  std::optional<std::string> generate_id() const override { return std::string("pnd_cache"); }
  // An untagged sequence of the package entries.
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  // A root that is not a sequence is refused, so a damaged cache is rebuilt by a scan. Entries
  // with unusable ids are skipped with a warning; the rest is read.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

 private:
  PndList pnd_list_;
};

}  // namespace Data::Packages
