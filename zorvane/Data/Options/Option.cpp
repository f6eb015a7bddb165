/*
 * Keeps the state that the option kinds share and supplies the fallbacks they override. Setters
 * store the value first and then notify under the registered property name, so a listener that
 * reads back sees the new value. The key for settings maps follows the name until a prefix stores
 * a separate one. The two methods that depend on the kind only report a critical message here and
 * return a neutral result.
 */
#include "Data/Options/Option.h"

#include <glib.h>

#include "Data/Options/OptionSet.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/NodeBuilder.h"

namespace Data::Options {

Quillory::Type Option::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Option, Quillory::Object>("DataOptionsOption")
          .abstract()
          .implements<MenuObject>()
          .property("parent", &Option::get_parent)
          .property("name", &Option::get_name, &Option::set_name)
          .property("help", &Option::get_help, &Option::set_help)
          .property("locked", &Option::get_locked, &Option::set_locked)
          .property("option", &Option::get_option, &Option::set_option)
          .property("option-type", &Option::get_option_type)
          .property("setting-name", &Option::get_setting_name)
          .build();
  return type;
}

Option::Option(const std::shared_ptr<OptionSet>& parent) : parent_(parent) {}

Option::~Option() = default;

// Gives null once the list is gone: the reference is weak, because a strong one would form a cycle
// with the list that owns the option.
std::shared_ptr<OptionSet> Option::get_parent() const { return parent_.lock(); }

void Option::set_name(const Text& name) {
  name_ = name;
  notify("name");
}

void Option::set_help(const Text& help) {
  help_ = help;
  notify("help");
}

void Option::set_locked(bool locked) {
  locked_ = locked;
  notify("locked");
}

void Option::set_option(const Text& option) {
  option_ = option;
  notify("option");
}

// A stored key wins over the name, so after a prefix was applied a rename leaves the key as it
// was.
const Option::Text& Option::get_setting_name() const {
  return setting_name_ ? setting_name_ : name_;
}

// Starts from the plain name and not from the previous key, so "Inner/" followed by "Outer/Inner/"
// turns X into "Outer/Inner/X" without doubling. Without a name the key is the prefix alone.
void Option::set_setting_prefix(const std::string& prefix) {
  setting_name_ = prefix + name_.value_or("");
}

bool Option::is_option_required() const {
  report_abstract("data_options_option_is_option_required");
  return false;
}

Option::Text Option::get_option_from_setting_value(const Text&) const {
  report_abstract("data_options_option_get_option_from_setting_value");
  return std::nullopt;
}

void Option::populate_yaml_mapping(const Quillory::Yaml::NodeBuilder& builder,
                                   Quillory::Yaml::MappingNode& mapping) const {
  builder.populate_object_mapping(mapping, *this);
}

void Option::post_yaml_load() {}

OptionType Option::get_option_type() const { return OptionType::NONE; }

void Option::report_abstract(const char* method) const {
  g_critical("Type `%s' does not implement abstract method `%s'", get_type().name().c_str(),
             method);
}

}  // namespace Data::Options
