/*
 * Turns scanned or stored packages into one list of records and writes that list back as YAML.
 * Both ways in, the scan and the YAML reader, pass their records through the same id filter, so
 * later code gets the same guarantee about ids from either. The scan path also sorts, while the
 * reader keeps the order of the file.
 */
#include "Data/Packages/PndCache.h"

#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"
#include "libvelkin/Apps/Pnd.h"

#include <algorithm>

namespace Data::Packages {

namespace {

// Package and application ids make the game ids that name game settings files, and application
// ids name program files: a package or an application whose id is no single path element is
// left out. An absent id stays; such a record is listed but never looked up.
bool keep_usable_ids(PndItem& pnd, const std::string& source) {
  const auto usable = [&](const PndItem::OptString& id, const char* what) {
    return !id || Quillory::DataInterface::check_read_id(*id, "PndCache:20", what, source);
  };
  if (!usable(pnd.get_pnd_id(), "the package")) return false;
  PndItem::AppList apps;
  for (const auto& app : pnd.get_apps())
    if (usable(app->get_id(), "the application")) apps.push_back(app);
  // The loop merely filters, so a differing size means something was dropped; otherwise the
  // package's list is left untouched.
  if (apps.size() != pnd.get_apps().size()) pnd.set_apps(std::move(apps));
  return true;
}

}  // namespace

Quillory::Type PndCache::static_type() {
  // Built once, on the first call, and shared by later calls.
  static const Quillory::Type type =
      Quillory::ClassBuilder<PndCache, Quillory::Entity>("DataPndPndCache").build();
  return type;
}

std::shared_ptr<PndCache> PndCache::new_from_pnds(
    const std::vector<std::shared_ptr<Pandora::Apps::Pnd>>& pnds) {
  PndList list;
  list.reserve(pnds.size());
  for (const auto& pnd : pnds) {
    auto item = PndItem::new_from_pnd(*pnd);
    if (keep_usable_ids(*item, item->get_fullpath())) list.push_back(std::move(item));
  }
  sort_pnds(list);
  return std::make_shared<PndCache>(std::move(list));
}

void PndCache::sort_pnds(PndList& pnds) {
  // Stability matters for packages with equal ids: they keep their scan order, and PndData takes
  // an application from the first package that has it.
  std::stable_sort(pnds.begin(), pnds.end(),
                   [](const auto& a, const auto& b) { return a->compare_to(*b) < 0; });
}

std::shared_ptr<Quillory::Yaml::Node> PndCache::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto sequence = std::make_shared<Quillory::Yaml::SequenceNode>();
  sequence->reserve(pnd_list_.size());
  for (const auto& pnd : pnd_list_) sequence->add(builder.build_yaml_object(*pnd));
  return sequence;
}

bool PndCache::apply_yaml_node(const Quillory::Yaml::Node& node,
                               Quillory::Yaml::NodeParser& parser) {
  const auto* sequence = node.as_sequence();
  if (!sequence) return false;
  // Collected aside and moved in at the end, so a refused root leaves the current list as it was.
  PndList pnds;
  pnds.reserve(sequence->item_count());
  for (const auto& item : sequence->items()) {
    // An entry that is no mapping or does not parse to a package costs just itself, not the rest
    // of the catalogue.
    if (!item->as_mapping()) continue;
    auto value = parser.parse_value_of_type(*item, PndItem::static_type());
    if (value.fundamental() != Quillory::Fundamental::Object) continue;
    auto pnd = value.get_object_as<PndItem>();
    if (pnd && keep_usable_ids(*pnd, "pnd_cache")) pnds.push_back(std::move(pnd));
  }
  pnd_list_ = std::move(pnds);
  return true;
}

}  // namespace Data::Packages
