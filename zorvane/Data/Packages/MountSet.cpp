/*
 * Mounts packages under ids that become folder names and remembers what it mounted. The order list
 * and the id map change together: mount fills both after the library succeeds, and unmount clears
 * both after the library lets go. Packages are looked up through the index source on each call, so
 * a package gone from the index can be neither mounted nor unmounted here.
 */
#include "Data/Packages/MountSet.h"

#include "DevicePaths.h"
#include "libvelkin/Apps/Apps.h"

#include <algorithm>

namespace Data::Packages {

MountSet::MountSet(IndexSource index_source, std::optional<std::string> mount_id_prefix)
    : index_source_(std::move(index_source)), prefix_(std::move(mount_id_prefix)) {}

MountSet::~MountSet() { unmount_all(); }

bool MountSet::is_valid_mount_id(const std::string& mount_id) {
  if (mount_id.empty() || mount_id == "." || mount_id == "..") return false;
  return std::none_of(mount_id.begin(), mount_id.end(), [](char c) {
    // As a signed char, a UTF-8 byte such as 0xC3 would be negative and be refused as a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || byte < 0x20 || byte == 0x7f;
  });
}

std::shared_ptr<PndItem> MountSet::find_pnd(const std::string& pnd_id) const {
  auto index = index_source_ ? index_source_() : nullptr;
  return index ? index->get_pnd(pnd_id) : nullptr;
}

bool MountSet::mount(const std::string& unique_id, const std::string& pnd_id) {
  auto pnd = find_pnd(pnd_id);
  if (!pnd) return false;
  if (is_mounted(pnd_id)) return true;

  std::string mount_id = unique_id;
  // find_pnd has succeeded, so the source is known to be set and can be called without a check.
  if (auto index = index_source_()) {
    auto app = index->get_app(unique_id, pnd_id, AppIdType::EXACT);
    if (app && app->get_appdata_dirname() && !app->get_appdata_dirname()->empty())
      mount_id = *app->get_appdata_dirname();
  }
  // The prefix goes on before the check, so the whole folder name is judged: "fe-" and "doom" give
  // "fe-doom", while a prefix "a/" is refused.
  if (prefix_) mount_id = *prefix_ + mount_id;
  if (!is_valid_mount_id(mount_id)) {
    g_warning("Refusing to mount '%s' under the unsafe mount id '%s'.", pnd_id.c_str(),
              mount_id.c_str());
    return false;
  }

  // Room is made before mounting. A failed unmount ends the loop, which would otherwise retry the
  // same front entry forever.
  while (order_.size() >= kMaxMounted) {
    if (!unmount(order_.front())) break;
  }

  signal_pnd_mounting_.emit(mount_id);
  if (!Pandora::Apps::mount_pnd(pnd->get_fullpath(), mount_id)) return false;
  mount_ids_[pnd_id] = mount_id;
  order_.push_back(pnd_id);
  signal_pnd_mounted_.emit(mount_id);
  return true;
}

bool MountSet::unmount(const std::string& pnd_id, const MountIdCallback& callback) {
  auto pnd = find_pnd(pnd_id);
  if (!pnd) return false;
  auto recorded = mount_ids_.find(pnd_id);
  if (recorded == mount_ids_.end()) return true;
  // Copied, so the id stays valid whatever the signal handlers and the callback do to the map.
  const std::string mount_id = recorded->second;

  signal_pnd_unmounting_.emit(mount_id);
  if (callback) callback(mount_id);
  // On failure the records stay, so the package still counts as mounted and can be unmounted
  // later.
  if (!Pandora::Apps::unmount_pnd(pnd->get_fullpath(), mount_id)) return false;
  mount_ids_.erase(pnd_id);
  appdata_paths_.erase(pnd_id);
  order_.erase(std::remove(order_.begin(), order_.end(), pnd_id), order_.end());
  return true;
}

bool MountSet::unmount_all(const MountIdCallback& callback) {
  // A copy, because unmount erases from order_ during the loop.
  const auto mounted = order_;
  bool all = true;
  // unmount stands left of &&, so one failure does not keep the remaining packages from being
  // tried.
  for (const auto& pnd_id : mounted) all = unmount(pnd_id, callback) && all;
  return all;
}

bool MountSet::is_mounted(const std::string& pnd_id) const { return mount_ids_.count(pnd_id) > 0; }

std::optional<std::string> MountSet::get_mount_id(const std::string& pnd_id) const {
  auto found = mount_ids_.find(pnd_id);
  if (found == mount_ids_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> MountSet::get_mounted_path(const std::string& pnd_id) const {
  auto mount_id = get_mount_id(pnd_id);
  if (!mount_id) return std::nullopt;
  return std::string(ZORVANE_MOUNT_ROOT) + "/" + *mount_id;
}

std::optional<std::string> MountSet::get_appdata_path(const std::string& pnd_id) {
  auto pnd = find_pnd(pnd_id);
  if (!pnd) return std::nullopt;
  auto mount_id = get_mount_id(pnd_id);
  if (!mount_id) return std::nullopt;
  if (auto known = appdata_paths_.find(pnd_id); known != appdata_paths_.end()) return known->second;
  auto path = Pandora::Apps::get_appdata_path(pnd->get_fullpath(), *mount_id);
  // A found path is kept until unmount; a missing one is not stored, so the next call asks the
  // library again.
  if (path) appdata_paths_[pnd_id] = *path;
  return path;
}

}  // namespace Data::Packages
