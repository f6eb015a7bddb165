/*
 * Answers for a package through the first application of a shared list, picked once at
 * construction. When the list is empty or starts with a null entry, the object still works but
 * names nothing: the string getters give none, the full path is empty, and mounting and unmounting
 * return false.
 */
#include "libvelkin/Apps/Pnd.h"

#include "libvelkin/Apps/Apps.h"

#include <glib.h>

namespace Pandora::Apps {

namespace {

// The getters return references, so their empty answer must outlive the call.
const std::optional<std::string>& no_string() {
  static const auto* none = new std::optional<std::string>;
  return *none;
}

}  // namespace

Pnd::Pnd(std::shared_ptr<const AppList> apps) : apps_(std::move(apps)) {
  // Keeps apps_ non-null, as get_apps dereferences it unchecked.
  if (!apps_) apps_ = std::make_shared<const AppList>();
  if (apps_->empty() || !apps_->front()) {
    g_critical("Pandora::Apps::Pnd: assertion 'apps is not empty' failed");
    return;
  }
  first_app_ = apps_->front();
}

const Pnd::OptString& Pnd::get_path() const {
  return first_app_ ? first_app_->get_path() : no_string();
}

const Pnd::OptString& Pnd::get_filename() const {
  return first_app_ ? first_app_->get_filename() : no_string();
}

const Pnd::OptString& Pnd::get_package_id() const {
  return first_app_ ? first_app_->get_package_id() : no_string();
}

const Pnd::OptString& Pnd::get_id() const {
  if (!first_app_) return no_string();
  return first_app_->get_package_id() ? first_app_->get_package_id() : first_app_->get_id();
}

std::string Pnd::get_fullpath() const {
  // No separator is added: "/media/card/" and "game.pnd" give "/media/card/game.pnd".
  return get_path().value_or("") + get_filename().value_or("");
}

// The same checks as every other mount: the id comes from a package description.
bool Pnd::mount() const {
  const auto& id = get_id();
  return id ? mount_pnd(get_fullpath(), *id) : false;
}

bool Pnd::unmount() const {
  const auto& id = get_id();
  return id ? unmount_pnd(get_fullpath(), *id) : false;
}

}  // namespace Pandora::Apps
