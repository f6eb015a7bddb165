#pragma once

#include "libvelkin/Apps/App.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pandora::Apps {

// One package: its applications, the first of which names it.
class Pnd {
 public:
  using OptString = std::optional<std::string>;
  using AppList = std::vector<std::shared_ptr<App>>;

  // apps must hold at least one application; the package shows later changes to the list.
  explicit Pnd(std::shared_ptr<const AppList> apps);
  Pnd(const Pnd&) = delete;
  Pnd& operator=(const Pnd&) = delete;

  const OptString& get_path() const;
  const OptString& get_filename() const;
  const OptString& get_package_id() const;
  // The package id, else the first application's id.
  const OptString& get_id() const;
  // The path followed directly by the file name.
  std::string get_fullpath() const;
  const AppList& get_apps() const { return *apps_; }

  // Through the package library under the package's id; false without a usable runscript.
  bool mount() const;
  bool unmount() const;

 private:
  std::shared_ptr<App> first_app_;
  std::shared_ptr<const AppList> apps_;
};

}  // namespace Pandora::Apps
