#pragma once

#include "Data/Packages/AppIdType.h"
#include "Data/Packages/AppItem.h"
#include "Data/Packages/Category.h"
#include "Data/Packages/PndCache.h"
#include "Data/Packages/PndItem.h"

#include "libquillory/DataInterface.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Data::Packages {

// The index of the installed packages and their applications.
class PndData {
 public:
  using AppList = std::vector<std::shared_ptr<AppItem>>;
  using PndList = std::vector<std::shared_ptr<PndItem>>;
  using CategoryList = std::vector<std::shared_ptr<Category>>;

  // With a catalogue the index is built from it at once; without one it stays empty until
  // rescan(), which saves the fresh catalogue through data_interface.
  explicit PndData(std::shared_ptr<Quillory::DataInterface> data_interface,
                   const std::shared_ptr<PndCache>& cache = nullptr);
  virtual ~PndData() = default;
  PndData(const PndData&) = delete;
  PndData& operator=(const PndData&) = delete;

  // A full scan through the package library; writes "pnd_cache" and reloads from the result.
  void rescan();
  void reload_from_cache(const PndCache& cache);

  std::shared_ptr<PndItem> get_pnd(const std::string& pnd_id) const;
  // Catalogue order: by pnd id after a scan, file order after a load.
  const PndList& get_all_pnds() const { return pnds_; }
  AppList get_pnd_apps(const std::string& pnd_id) const;
  PndList get_app_pnds(const std::string& app_id) const;
  std::shared_ptr<AppItem> get_app(const std::string& id, const std::optional<std::string>& pnd_id,
                                   AppIdType type) const;
  // Sorted by title (caseless), then longer id first, then id.
  AppList get_matching_apps(const std::string& id, AppIdType type) const;

  std::shared_ptr<Category> get_category(const std::string& name);
  const std::vector<std::string>& get_main_category_names();
  CategoryList get_main_categories();
  std::shared_ptr<CategoryBase> get_category_from_path(const std::string& path);
  std::shared_ptr<CategoryBase> get_app_category(const AppItem& app);

 private:
  struct AppEntry {
    PndList pnds;
    std::shared_ptr<AppItem> app;
  };

  void ensure_categories();
  const AppList& sorted_apps() const;

  std::shared_ptr<Quillory::DataInterface> data_interface_;
  PndList pnds_;
  std::unordered_map<std::string, std::shared_ptr<PndItem>> pnd_index_;
  // Application ids in order of first appearance, so whole-index searches are repeatable.
  std::vector<std::string> app_ids_;
  std::unordered_map<std::string, AppEntry> app_index_;
  mutable std::optional<AppList> sorted_apps_;
  std::optional<std::vector<std::string>> category_names_;
  std::unordered_map<std::string, std::shared_ptr<Category>> categories_;
};

}  // namespace Data::Packages
