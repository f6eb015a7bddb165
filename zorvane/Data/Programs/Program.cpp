#include "Data/Programs/Program.h"

#include "Data/Options/OptionSet.h"
#include "Data/Pnd/PndData.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"

#include "Fields/CustomCommandField.h"
#include "Fields/ProgramAppIdField.h"
#include "Fields/ProgramDefaultSettingsField.h"
#include "Fields/ProgramOptionsListField.h"
#include "Menus/Fields/EnumField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"
#include "libquillory/ClassBuilder.h"

using Data::Pnd::AppIdType;

Quillory::Type Program::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Program, Quillory::Entity>("Program")
          .implements<Menus::MenuObject>()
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
                return program.get_name();
              },
              [](Program& program, std::optional<std::string> name) { program.set_name(name); },
              {.nick = "name", .blurb = "name"})
          .build();
  return type;
}

Program::Program()
    : options_(std::make_shared<Data::Options::OptionSet>()),
      default_settings_(std::make_shared<Data::Programs::ProgramDefaultSettings>()) {}

void Program::set_app_id_type(AppIdType type) {
  app_id_type_ = type;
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
    if (!matching_apps_) matching_apps_.emplace();
  }
  return *matching_apps_;
}

std::shared_ptr<Data::Pnd::AppItem> Program::get_app() const {
  const auto& apps = get_matching_apps();
  return apps.empty() ? nullptr : apps.front();
}

unsigned Program::get_clockspeed(const Data::Programs::ProgramSettings* settings) const {
  if (settings && settings->get_clockspeed() != 0) return settings->get_clockspeed();
  if (default_settings_->get_clockspeed() != 0) return default_settings_->get_clockspeed();
  auto app = get_app();
  return app ? app->get_clockspeed() : 0;
}

std::string Program::get_arguments(const Data::Programs::ProgramSettings* settings) const {
  auto merged = std::make_shared<Data::Programs::ProgramSettings>();
  merged->merge_override(*default_settings_);
  if (settings) merged->merge_override(*settings);
  return options_->get_option_string_from_settings(*merged,
                                                   default_settings_->get_extra_arguments());
}

bool Program::save_object(std::string& error_text) {
  auto self = std::static_pointer_cast<Program>(shared_from_this());
  return Data::programs()->save_program(self, generate_id().value_or(""), error_text);
}

void Program::build_menu(Menus::MenuBuilder& builder) {
  name_field_ = builder.add_string("name", "Name", std::nullopt, get_name());
  app_id_type_field_ = builder.add_enum(
      "app_id_type", "App Id Type", std::nullopt,
      Quillory::Value::from_enum(quillory_type(app_id_type_), static_cast<int>(app_id_type_)));
  app_id_field_ = builder.add_field(
      Fields::ProgramAppIdField::create("app_id", "App Id", std::nullopt, app_id_type_, app_id_));
  // Shown, never edited: the package the application is taken from, which an id found in more
  // than one package leaves in doubt.
  package_field_ = builder.add_string("package", "Package", std::nullopt, package_of(get_app()));
  package_field_->set_enabled(false);
  builder.add_uint("expected_exit_code", "Expected Exit Code",
                   std::string("Some apps return an error code even on success."),
                   expected_exit_code_, 0, 9999, 1);
  custom_command_field_ = builder.add_field(Fields::CustomCommandField::create(
      "custom_command", "Command", std::nullopt, *this, custom_command_));
  options_field_ = builder.add_field(
      Fields::ProgramOptionsListField::create("options", "Options", std::nullopt, options_));
  default_settings_field_ = builder.add_field(std::make_shared<Fields::ProgramDefaultSettingsField>(
      "default_settings", "Default Settings", std::nullopt, get_name(), *default_settings_,
      options_));

  // The handlers reach the fields through the program, which outlives its menu's fields.
  if (app_id_type_field_) {
    app_id_type_field_->signal_changed().connect([this] {
      if (app_id_type_field_ && app_id_field_)
        app_id_field_->set_app_id_type(static_cast<AppIdType>(app_id_type_field_->get_value()));
    });
  }
  if (app_id_field_) app_id_field_->signal_changed().connect([this] { on_app_id_changed(); });
  if (options_field_) {
    options_field_->signal_changed().connect([this] {
      if (options_field_ && default_settings_field_)
        default_settings_field_->set_options(options_field_->options());
    });
  }
  if (name_field_) {
    name_field_->signal_changed().connect([this] {
      if (!name_field_) return;
      const std::string name = name_field_->get_value().value_or("");
      if (custom_command_field_) custom_command_field_->set_program_name(name);
      if (default_settings_field_) default_settings_field_->set_program_name(name);
    });
  }
}

std::shared_ptr<Data::Pnd::AppItem> Program::running_app(const std::string& app_id,
                                                         AppIdType type) {
  auto index = app_id.empty() ? nullptr : Data::pnd_data();
  if (!index) return nullptr;
  const auto apps = index->get_matching_apps(app_id, type);
  return apps.empty() ? nullptr : apps.front();
}

std::string Program::package_of(const std::shared_ptr<Data::Pnd::AppItem>& app) {
  return app && app->has_pnd() ? app->get_fullpath() : std::string();
}

void Program::on_app_id_changed() {
  if (!app_id_field_) return;
  auto index = Data::pnd_data();
  const AppIdType type = app_id_field_->get_app_id_type();
  if (package_field_)
    package_field_->set_value(package_of(running_app(app_id_field_->get_value(), type)));
  auto app = index ? index->get_app(app_id_field_->get_value(), std::nullopt, type) : nullptr;
  if (!app) {
    if (custom_command_field_) custom_command_field_->set_app(nullptr);
    return;
  }
  const std::string title = app->get_title().value_or("");
  if (type == AppIdType::EXACT) {
    if (name_field_) name_field_->set_value(title);
    if (default_settings_field_) {
      default_settings_field_->set_clockspeed(static_cast<int>(app->get_clockspeed()));
      default_settings_field_->set_extra_arguments(app->get_exec_arguments().value_or(""));
    }
  }
  if (name_field_ && name_field_->get_value() == "(Unknown)") name_field_->set_value(title);
  if (custom_command_field_) custom_command_field_->set_app(app);
}

bool Program::apply_changed_field(Menus::Menu&, Menus::Fields::MenuItemField& field) {
  if (field.get_id() == "name") {
    std::string name = field.get_field_value().get_string().value_or("");
    const char* blanks = " \t\n\v\f\r";
    const auto first = name.find_first_not_of(blanks);
    name = first == std::string::npos
               ? std::string()
               : name.substr(first, name.find_last_not_of(blanks) - first + 1);
    if (!name_before_save_) name_before_save_ = name_;
    set_name(name);
    return true;
  }
  if (field.get_id() == "package") return true;  // shown only
  if (field.get_id() == "options") {
    if (auto* list = dynamic_cast<Fields::ProgramOptionsListField*>(&field)) {
      if (!options_before_save_) options_before_save_ = options_;
      set_options(list->options());
    }
    return true;
  }
  return false;
}

bool Program::save_object(Menus::Menu& menu) {
  std::string error_text;
  const bool saved = save_object(error_text);
  if (!saved) {
    if (name_before_save_) set_name(*name_before_save_);
    if (options_before_save_) set_options(options_before_save_);
    menu.signal_error().emit(error_text);
  }
  name_before_save_.reset();
  options_before_save_.reset();
  return saved;
}

void Program::release_fields() {
  // A save that stopped before save_object ran leaves these behind.
  if (name_before_save_) set_name(*name_before_save_);
  if (options_before_save_) set_options(options_before_save_);
  name_before_save_.reset();
  options_before_save_.reset();
  if (custom_command_field_) custom_command_field_->release();
  name_field_.reset();
  app_id_type_field_.reset();
  app_id_field_.reset();
  package_field_.reset();
  custom_command_field_.reset();
  options_field_.reset();
  default_settings_field_.reset();
}
