#pragma once

#include "Data/Packages/PndData.h"

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Data::Packages {

// The packages the front end has mounted: at most three, the oldest unmounted first.
class MountSet {
 public:
  using IndexSource = std::function<std::shared_ptr<PndData>()>;
  using MountIdCallback = std::function<void(const std::string& mount_id)>;

  static constexpr std::size_t kMaxMounted = 3;

  // index_source gives the current PND index at each call (the provider's, normally).
  explicit MountSet(IndexSource index_source, std::optional<std::string> mount_id_prefix = {});
  // Unmounts every recorded package.
  virtual ~MountSet();
  MountSet(const MountSet&) = delete;
  MountSet& operator=(const MountSet&) = delete;

  bool mount(const std::string& unique_id, const std::string& pnd_id);
  bool unmount(const std::string& pnd_id, const MountIdCallback& callback = {});
  bool unmount_all(const MountIdCallback& callback = {});

  bool is_mounted(const std::string& pnd_id) const;
  bool get_has_mounted() const { return !order_.empty(); }
  // The mounted packages' ids, the oldest first.
  const std::vector<std::string>& get_mounted_pnd_ids() const { return order_; }
  std::optional<std::string> get_mount_id(const std::string& pnd_id) const;
  std::optional<std::string> get_mounted_path(const std::string& pnd_id) const;
  std::optional<std::string> get_appdata_path(const std::string& pnd_id);

  // A mount id becomes a folder name under the mount root: no separators, dot names or controls.
  static bool is_valid_mount_id(const std::string& mount_id);

  sigc::signal<void(const std::string&)>& signal_pnd_mounting() { return signal_pnd_mounting_; }
  sigc::signal<void(const std::string&)>& signal_pnd_mounted() { return signal_pnd_mounted_; }
  sigc::signal<void(const std::string&)>& signal_pnd_unmounting() { return signal_pnd_unmounting_; }

 private:
  std::shared_ptr<PndItem> find_pnd(const std::string& pnd_id) const;

  IndexSource index_source_;
  std::optional<std::string> prefix_;
  std::vector<std::string> order_;
  std::unordered_map<std::string, std::string> mount_ids_;
  std::unordered_map<std::string, std::string> appdata_paths_;
  sigc::signal<void(const std::string&)> signal_pnd_mounting_;
  sigc::signal<void(const std::string&)> signal_pnd_mounted_;
  sigc::signal<void(const std::string&)> signal_pnd_unmounting_;
};

}  // namespace Data::Packages
