/*
 * Holds one package record and converts it to and from YAML. The id, file name and path live in a
 * shared identity object, while the applications sit in a list beside it. Both ways of filling
 * that list attach an application to this package before storing it, so no stored application is
 * left unattached. Reading YAML and copying from the library both go through these same paths.
 */
#include "Data/Packages/PndItem.h"

#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"
#include "libvelkin/Apps/Pnd.h"

namespace Data::Packages {

// Created here and never replaced, so the getters and setters can use it without a null check.
PndItem::PndItem() : identity_(std::make_shared<AppItem::PndIdentity>()) {}

Quillory::Type PndItem::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PndItem, Quillory::YamlObject>("DataPndPndItem")
          .property("pnd-id", &PndItem::get_pnd_id, &PndItem::set_pnd_id)
          .property("filename", &PndItem::get_filename, &PndItem::set_filename)
          .property("path", &PndItem::get_path, &PndItem::set_path)
          .build();
  return type;
}

std::shared_ptr<PndItem> PndItem::new_from_pnd(const Pandora::Apps::Pnd& pnd) {
  auto item = std::make_shared<PndItem>();
  // Written straight into the identity, without the setters, so filling a new record sends no
  // notifications.
  item->identity_->pnd_id = pnd.get_id();
  item->identity_->filename = pnd.get_filename();
  item->identity_->path = pnd.get_path();
  for (const auto& app : pnd.get_apps()) item->append_app(AppItem::new_from_app(*app));
  return item;
}

std::shared_ptr<Quillory::Yaml::Node> PndItem::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<Quillory::Yaml::MappingNode>();
  mapping->set_scalar("pnd_id", builder.build(get_pnd_id()));
  mapping->set_scalar("filename", builder.build(get_filename()));
  mapping->set_scalar("path", builder.build(get_path()));
  auto apps = std::make_shared<Quillory::Yaml::SequenceNode>();
  apps->reserve(apps_.size());
  for (const auto& app : apps_) apps->add(builder.build_yaml_object(*app));
  mapping->set_scalar("apps", apps);
  return mapping;
}

bool PndItem::apply_yaml_node(const Quillory::Yaml::Node& node,
                              Quillory::Yaml::NodeParser& parser) {
  const auto* mapping = node.as_mapping();
  if (!mapping) return false;
  for (const auto& pair : mapping->pairs()) {
    const auto* key = pair.key->as_scalar();
    if (!key) continue;
    // Plain keys become properties through the parser. The applications need their own handling
    // because they must be parsed as objects and attached to this package.
    if (key->get_value() != "apps") {
      parser.populate_object_property(*mapping, *pair.key, *this);
      continue;
    }
    AppList apps;
    if (const auto* items = pair.value->as_sequence()) {
      for (const auto& item : items->items()) {
        // An entry that does not yield an application is skipped, and its neighbours are still
        // read.
        auto value = parser.parse_value_of_type(*item, AppItem::static_type());
        if (value.fundamental() != Quillory::Fundamental::Object) continue;
        if (auto app = value.get_object_as<AppItem>()) apps.push_back(std::move(app));
      }
    }
    // Runs even if "apps" is no sequence, which leaves the package with an empty list; a repeated
    // key replaces the earlier list.
    set_apps(std::move(apps));
  }
  return true;
}

void PndItem::set_pnd_id(OptString value) {
  // Changes the existing identity instead of swapping it, so whoever holds the pointer from
  // identity() sees the new value.
  identity_->pnd_id = std::move(value);
  notify("pnd-id");
}

void PndItem::set_filename(OptString value) {
  identity_->filename = std::move(value);
  notify("filename");
}

void PndItem::set_path(OptString value) {
  identity_->path = std::move(value);
  notify("path");
}

void PndItem::set_apps(AppList apps) {
  for (auto& app : apps) app->set_pnd(*this);
  apps_ = std::move(apps);
}

void PndItem::append_app(std::shared_ptr<AppItem> app) {
  // Must precede the push, which moves the pointer away and leaves app null.
  app->set_pnd(*this);
  apps_.push_back(std::move(app));
}

std::shared_ptr<AppItem> PndItem::get_app(const std::string& app_id) const {
  // Applications without an id are passed over, so an empty app_id does not match them.
  for (const auto& app : apps_)
    if (app->get_id() && *app->get_id() == app_id) return app;
  return nullptr;
}

std::string PndItem::get_fullpath() const {
  // No separator is added, so the path has to bring its own: "/media/" and "a.pnd" give
  // "/media/a.pnd".
  return identity_->path.value_or("") + identity_->filename.value_or("");
}

int PndItem::compare_to(const PndItem& other) const {
  const auto& a = identity_->pnd_id;
  const auto& b = other.identity_->pnd_id;
  // With an id missing, presence decides: absent against present gives 0 - 1 = -1, and two absent
  // ids give 0.
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  return a->compare(*b) < 0 ? -1 : (a->compare(*b) > 0 ? 1 : 0);
}

}  // namespace Data::Packages
