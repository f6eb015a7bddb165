/*
 * Holds the catalogue's record of an application, filled either by copying one from the package
 * library or by applying a YAML mapping through the registered properties. Setters announce each
 * change under the property's name, so the names passed to notify must match those in the type
 * registration. The package's file name, id and path are not copied: they are read through an
 * identity shared with the package record, which must be attached before they are asked for.
 */
#include "Data/Packages/AppItem.h"

#include "Data/Packages/PndItem.h"

#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"
#include "libvelkin/Apps/App.h"

#include <glib.h>

namespace Data::Packages {

namespace {

// Turns null into an empty string and leaves other text as it is.
std::optional<std::string> or_empty(const std::optional<std::string>& text) {
  return text ? text : std::optional<std::string>(std::string());
}

}  // namespace

// The order of registration matters to nobody here but the names do: they serve as YAML keys. The
// last two properties have no setter and so can't be written.
Quillory::Type AppItem::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<AppItem, Quillory::YamlObject>("DataPndAppItem")
          .property("id", &AppItem::get_id, &AppItem::set_id)
          .property("appdata-dirname", &AppItem::get_appdata_dirname, &AppItem::set_appdata_dirname)
          .property("title", &AppItem::get_title, &AppItem::set_title)
          .property("description", &AppItem::get_description, &AppItem::set_description)
          .property("clockspeed", &AppItem::get_clockspeed, &AppItem::set_clockspeed)
          .property("exec-command", &AppItem::get_exec_command, &AppItem::set_exec_command)
          .property("exec-arguments", &AppItem::get_exec_arguments, &AppItem::set_exec_arguments)
          .property("startdir", &AppItem::get_startdir, &AppItem::set_startdir)
          .property("main-category", &AppItem::get_main_category, &AppItem::set_main_category)
          .property("subcategory1", &AppItem::get_subcategory1, &AppItem::set_subcategory1)
          .property("subcategory2", &AppItem::get_subcategory2, &AppItem::set_subcategory2)
          .property("filename", &AppItem::get_filename)
          .property("package-id", &AppItem::get_package_id)
          .build();
  return type;
}

std::shared_ptr<Quillory::Yaml::Node> AppItem::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  return builder.build_object_mapping(*this);
}

bool AppItem::apply_yaml_node(const Quillory::Yaml::Node& node,
                              Quillory::Yaml::NodeParser& parser) {
  // A node that is no mapping changes nothing, yet the call still reports success.
  if (const auto* mapping = node.as_mapping()) parser.populate_object(*mapping, *this);
  return true;
}

// Fills the fields directly instead of through the setters, so no notifications are sent, and both
// the null replacement and the clock limit have to be applied here. The result has no package
// until set_pnd is called.
std::shared_ptr<AppItem> AppItem::new_from_app(const Pandora::Apps::App& app) {
  auto item = std::make_shared<AppItem>();
  item->id_ = app.get_id();
  item->appdata_dirname_ = app.get_appdata_dirname();
  item->title_ = app.get_title();
  item->description_ = app.get_description();
  const auto clockspeed = app.get_clockspeed();
  // A speed above the limit is dropped, not capped: 2000 stays 2000, but 2001 becomes 0.
  item->clockspeed_ = clockspeed <= kMaxClockspeed ? clockspeed : 0;
  item->exec_command_ = or_empty(app.get_exec_command());
  item->exec_arguments_ = app.get_exec_arguments();
  item->startdir_ = app.get_startdir();
  item->main_category_ = or_empty(app.get_main_category());
  // The library's numbered main categories become this record's subcategories.
  item->subcategory1_ = or_empty(app.get_main_category1());
  item->subcategory2_ = or_empty(app.get_main_category2());
  return item;
}

// Keeps a pointer to the package's identity, not to the package itself, so the item doesn't depend
// on the lifetime of the PndItem.
void AppItem::set_pnd(const PndItem& pnd) { pnd_ = pnd.identity(); }

void AppItem::set_id(OptString value) {
  id_ = std::move(value);
  notify("id");
}
void AppItem::set_appdata_dirname(OptString value) {
  appdata_dirname_ = std::move(value);
  notify("appdata-dirname");
}
void AppItem::set_title(OptString value) {
  title_ = std::move(value);
  notify("title");
}
void AppItem::set_description(OptString value) {
  description_ = std::move(value);
  notify("description");
}
void AppItem::set_clockspeed(uint32_t value) {
  // Applies the same limit as new_from_app, so values from YAML can't bypass it.
  clockspeed_ = value <= kMaxClockspeed ? value : 0;
  notify("clockspeed");
}
// Stores null as given; only new_from_app replaces it with an empty string.
void AppItem::set_exec_command(OptString value) {
  exec_command_ = std::move(value);
  notify("exec-command");
}
void AppItem::set_exec_arguments(OptString value) {
  exec_arguments_ = std::move(value);
  notify("exec-arguments");
}
void AppItem::set_startdir(OptString value) {
  startdir_ = std::move(value);
  notify("startdir");
}
void AppItem::set_main_category(OptString value) {
  main_category_ = std::move(value);
  notify("main-category");
}
void AppItem::set_subcategory1(OptString value) {
  subcategory1_ = std::move(value);
  notify("subcategory1");
}
void AppItem::set_subcategory2(OptString value) {
  subcategory2_ = std::move(value);
  notify("subcategory2");
}

// g_error ends the process, so the dereference below is reached only with an identity present.
// Call has_pnd first where an item may still be unattached.
const AppItem::PndIdentity& AppItem::pnd() const {
  if (!pnd_)
    g_error("AppItem:44: AppItem '%s' has not been associated with a PndItem.",
            id_ ? id_->c_str() : "(null)");
  return *pnd_;
}

const AppItem::OptString& AppItem::get_filename() const { return pnd().filename; }
const AppItem::OptString& AppItem::get_package_id() const { return pnd().pnd_id; }

std::string AppItem::get_fullpath() const {
  const auto& identity = pnd();
  // Path and file name are joined without a separator, so the path has to end in one: "/a/" and
  // "b.pnd" give "/a/b.pnd". A missing part counts as empty.
  return identity.path.value_or("") + identity.filename.value_or("");
}

}  // namespace Data::Packages
