/*
 * Ties an application id to the applications it selects in the PND index and works out from them a
 * display name, a clock speed and an argument string. The setters store a value and then notify;
 * those for the id and its type also drop the cached matches, which get_matching_apps fills again
 * on the next lookup. get_app, and through it get_name and get_clockspeed, rests on that cache.
 * Saving goes through the shared program provider.
 */
#include "Data/Programs/Program.h"

#include "Data/Options/OptionSet.h"
#include "Data/Packages/PndData.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"

#include "libquillory/ClassBuilder.h"

using Data::Packages::AppIdType;

Quillory::Type Program::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Program, Quillory::Entity>("Program")
          .implements<Data::MenuObject>()
          .property("app-id-type", &Program::get_app_id_type, &Program::set_app_id_type,
                    {.nick = "app-id-type", .blurb = "app-id-type"})
          .property("app-id", &Program::get_app_id, &Program::set_app_id,
                    {.nick = "app-id", .blurb = "app-id"})
          .property("custom-command", &Program::get_custom_command, &Program::set_custom_command,
                    {.nick = "custom-command", .blurb = "custom-command"})
          .property("expected-exit-code", &Program::get_expected_exit_code,
                    &Program::set_expected_exit_code,
                    {.nick = "expected-exit-code", .blurb = "expected-exit-code"})
          .property("options", &Program::get_options, &Program::set_options,
                    {.nick = "options", .blurb = "options"})
          .property("default-settings", &Program::get_default_settings,
                    &Program::set_default_settings,
                    {.nick = "default-settings", .blurb = "default-settings"})
          .property(
              "name",
              [](const Program& program) -> std::optional<std::string> {
                // get_name returns a plain string reference, so lambdas adapt it to an optional.
                // Reading the property gives the derived name when none is set, and stores it.
                return program.get_name();
              },
              [](Program& program, std::optional<std::string> name) { program.set_name(name); },
              {.nick = "name", .blurb = "name"})
          .build();
  return type;
}

// Both objects exist from the start, and their setters replace null with a fresh one, so the other
// methods use them without a null check.
Program::Program()
    : options_(std::make_shared<Data::Options::OptionSet>()),
      default_settings_(std::make_shared<Data::Programs::ProgramDefaultSettings>()) {}

void Program::set_app_id_type(AppIdType type) {
  app_id_type_ = type;
  // The reset comes before the notification, so a listener that looks up the applications gets
  // matches for the new type.
  matching_apps_.reset();
  notify("app-id-type");
}

void Program::set_app_id(const std::optional<std::string>& app_id) {
  app_id_ = app_id;
  matching_apps_.reset();
  notify("app-id");
}

void Program::set_custom_command(const std::optional<std::string>& command) {
  custom_command_ = command;
  notify("custom-command");
}

void Program::set_expected_exit_code(unsigned code) {
  expected_exit_code_ = code;
  notify("expected-exit-code");
}

void Program::set_options(const std::shared_ptr<Data::Options::OptionSet>& options) {
  options_ = options ? options : std::make_shared<Data::Options::OptionSet>();
  notify("options");
}

void Program::set_default_settings(
    const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& settings) {
  default_settings_ =
      settings ? settings : std::make_shared<Data::Programs::ProgramDefaultSettings>();
  notify("default-settings");
}

void Program::set_name(const std::optional<std::string>& name) {
  name_ = name && !name->empty() ? name : std::nullopt;
  notify("name");
}

const std::string& Program::get_name() const {
  if (name_) return *name_;
  auto app = get_app();
  // For the id mame.arcade, an application titled Zed Arcade gives that title; with no match or an
  // empty title the name becomes (mame.arcade).
  if (app && app->get_title() && !app->get_title()->empty())
    name_ = *app->get_title();
  else if (app_id_)
    name_ = "(" + *app_id_ + ")";
  else
    name_ = "(Unknown)";
  return *name_;
}

const Program::AppList& Program::get_matching_apps() const {
  if (!matching_apps_) {
    if (app_id_ && !app_id_->empty()) {
      if (auto index = Data::pnd_data())
        matching_apps_ = index->get_matching_apps(*app_id_, app_id_type_);
    }
    // An empty list is cached too, even when there is no index, so the search is not repeated
    // until a reset.
    if (!matching_apps_) matching_apps_.emplace();
  }
  return *matching_apps_;
}

std::shared_ptr<Data::Packages::AppItem> Program::get_app() const {
  const auto& apps = get_matching_apps();
  return apps.empty() ? nullptr : apps.front();
}

unsigned Program::get_clockspeed(const Data::Programs::ProgramSettings* settings) const {
  // settings may be null. With 0 in the settings, 600 in the defaults and 700 in the application,
  // the result is 600.
  if (settings && settings->get_clockspeed() != 0) return settings->get_clockspeed();
  if (default_settings_->get_clockspeed() != 0) return default_settings_->get_clockspeed();
  auto app = get_app();
  return app ? app->get_clockspeed() : 0;
}

std::string Program::get_arguments(const Data::Programs::ProgramSettings* settings) const {
  // Merging into a fresh object leaves both sources unchanged, and the later merge wins. It is a
  // plain ProgramSettings, so the extra arguments are not merged and are passed separately.
  auto merged = std::make_shared<Data::Programs::ProgramSettings>();
  merged->merge_override(*default_settings_);
  if (settings) merged->merge_override(*settings);
  return options_->get_option_string_from_settings(*merged,
                                                   default_settings_->get_extra_arguments());
}

bool Program::save_object(std::string& error_text) {
  // shared_from_this needs the program to be owned by a shared_ptr already. Without an application
  // id the provider gets an empty id and refuses it.
  auto self = std::static_pointer_cast<Program>(shared_from_this());
  return Data::programs()->save_program(self, generate_id().value_or(""), error_text);
}
