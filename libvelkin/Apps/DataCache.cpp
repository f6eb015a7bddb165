#include "libvelkin/Apps/DataCache.h"

#include "libvelkin/Apps/Device.h"
#include "libvelkin/Config/AppsConfigFile.h"
#include "libvelkin/Config/Config.h"
#include "pnd/Library.h"

#include <glib.h>
#include <glibmm/keyfile.h>

#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace Pandora::Apps {

namespace {

using OptString = std::optional<std::string>;

struct Collections {
  DataCache::AppList apps;
  std::unordered_map<std::string, std::shared_ptr<App>> apps_by_id;
  DataCache::PndList pnds;
  std::unordered_map<std::string, std::shared_ptr<Pnd>> pnds_by_id;
};

struct State {
  std::unique_ptr<Collections> collections;  // null: never scanned, or cleared
  std::shared_ptr<Config::AppsConfigFile> apps_config;
};

State& state() {
  static auto* cache = new State;
  return *cache;
}

// Packages in the order their keys first appear in the app list; a package keeps only the first
// application of each (file name, id) pair, so one package file found on two cards is one package.
void group_packages(Collections& collections) {
  std::vector<OptString> keys;
  std::map<OptString, std::shared_ptr<DataCache::AppList>> groups;
  std::set<std::pair<OptString, OptString>> seen;
  for (const auto& app : collections.apps) {
    const OptString& key = app->get_package_id() ? app->get_package_id() : app->get_id();
    auto [group, is_new] = groups.try_emplace(key, std::make_shared<DataCache::AppList>());
    if (is_new) keys.push_back(key);
    if (seen.emplace(app->get_filename(), app->get_id()).second) group->second->push_back(app);
  }
  for (const auto& key : keys) {
    auto& group = groups.at(key);
    // Every application of this key was taken by an earlier package.
    if (group->empty()) continue;
    auto pnd = std::make_shared<Pnd>(group);
    collections.pnds.push_back(pnd);
    if (key) collections.pnds_by_id[*key] = pnd;
  }
}

Collections& scanned() {
  if (!state().collections) DataCache::rescan();
  return *state().collections;
}

}  // namespace

void DataCache::rescan() {
  auto& cache = state();
  cache.collections = std::make_unique<Collections>();
  cache.apps_config.reset();
  try {
    cache.apps_config = Config::get_config_apps();
  } catch (const Glib::KeyFileError& error) {
    g_warning("DataCache:24: Error loading apps config file: %s", error.what());
    return;
  }

  const auto box = LibPnd::Library::get().disco_search(
      cache.apps_config->get_searchpath(), cache.apps_config->get_overrides_searchpath());
  if (!box || box->empty()) return;

  AppList found;
  found.reserve(box->size());
  for (const auto& record : *box) found.push_back(std::make_shared<App>(record));

  // The app list runs in reverse box order; the id table keeps the first in box order.
  auto& collections = *cache.collections;
  for (auto app = found.rbegin(); app != found.rend(); ++app) {
    collections.apps.push_back(*app);
    if ((*app)->get_id()) collections.apps_by_id[*(*app)->get_id()] = *app;
  }
  group_packages(collections);
}

void DataCache::clear() {
  state().collections.reset();
  state().apps_config.reset();
}

DataCache::AppList DataCache::get_all_apps() { return scanned().apps; }

DataCache::PndList DataCache::get_all_pnds() { return scanned().pnds; }

std::shared_ptr<App> DataCache::get_app(const std::string& id) {
  const auto& table = scanned().apps_by_id;
  const auto found = table.find(id);
  return found == table.end() ? nullptr : found->second;
}

std::shared_ptr<Pnd> DataCache::get_pnd(const std::string& id) {
  const auto& table = scanned().pnds_by_id;
  const auto found = table.find(id);
  return found == table.end() ? nullptr : found->second;
}

std::string DataCache::get_runscript_path() {
  if (state().apps_config) return state().apps_config->get_runscript_path();
  try {
    return Config::get_config_apps()->get_runscript_path();
  } catch (const Glib::KeyFileError& error) {
    g_warning("DataCache:116: Error loading apps config file: %s", error.what());
    return Device::get_default_runscript();
  }
}

}  // namespace Pandora::Apps
