/*
 * Keeps one program's custom command and edits it through a desktop dialog. An activation goes
 * through run_dialog(): prepare() mounts the application's package if need be, reads its stock
 * script and builds a model, the dialog works on that model, and finish() copies the outcome back
 * into the field. The mount folder, the held package and the stock script outlast an activation,
 * so the next one can use them again. release() drops all three, and set_app() calls it before it
 * takes another application.
 */
#include "Editors/CustomCommandField.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cerrno>

#include "Data/Packages/AppItem.h"
#include "Data/Packages/MountSet.h"
#include "Data/Programs/Program.h"
#include "Data/Provider.h"
#include "Editors/CustomCommandDialog.h"
#include "Editors/CustomCommandModel.h"
#include "Editors/CustomCommandScript.h"
#include "InterfaceHelper.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "Spawning.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

namespace {

constexpr const char* kCustomText = "(custom)";
constexpr int kDefaultScreenWidth = 800;
constexpr int kDefaultScreenHeight = 480;

// Without a display gtk_init_check returns false, where gtk_init would end the process. When a
// helper exists, the start-up is left to it.
bool init_toolkit() {
  if (InterfaceHelper* helper = InterfaceHelper::get_if_exists()) return helper->ensure_gtk_init();
  return gtk_init_check(nullptr, nullptr);
}

}  // namespace

std::shared_ptr<CustomCommandField> CustomCommandField::create(std::string id, std::string name,
                                                               std::optional<std::string> help,
                                                               const Program& program,
                                                               std::optional<std::string> value) {
  return std::make_shared<CustomCommandField>(std::move(id), std::move(name), std::move(help),
                                              program.get_name(), program.get_app(),
                                              std::move(value));
}

CustomCommandField::CustomCommandField(std::string id, std::string name,
                                       std::optional<std::string> help,
                                       const std::string& program_name,
                                       std::shared_ptr<Data::Packages::AppItem> app,
                                       std::optional<std::string> value,
                                       std::shared_ptr<Data::Packages::MountSet> mount_set)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      title_("Command for " + program_name),
      mount_set_(mount_set ? std::move(mount_set) : Data::pnd_mountset()),
      value_(std::move(value)) {
  set_app(app);
}

CustomCommandField::~CustomCommandField() = default;

Quillory::Type CustomCommandField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<CustomCommandField, Menus::Fields::MenuItemField>(
          "FieldsCustomCommandField")
          .property("value", &CustomCommandField::get_value, &CustomCommandField::set_value)
          .property("app", &CustomCommandField::get_app, &CustomCommandField::set_app)
          .build();
  return type;
}

void CustomCommandField::set_program_name(const std::string& name) {
  title_ = "Command for " + name;
}

void CustomCommandField::set_app(const std::shared_ptr<Data::Packages::AppItem>& app) {
  // The folder and script belong to the previous application. prepare() reads a script only when
  // none is kept, so without this step the new application would be shown the old one's.
  release();
  app_ = app;
  signal_changed().emit();
  notify("app");
}

void CustomCommandField::set_value(const std::optional<std::string>& text) {
  value_ = text;
  signal_changed().emit();
  notify("value");
}

// held_package_ is set only when this field did the mounting, so a package found already mounted
// is left alone. A failed unmount is logged and the state is cleared all the same, so a second
// call does nothing.
void CustomCommandField::release() {
  if (held_package_ && mount_set_) {
    if (!mount_set_->unmount(*held_package_))
      g_warning("CustomCommandField: Unable to unmount '%s'.", held_package_->c_str());
  }
  held_package_.reset();
  mount_folder_.reset();
  stock_script_.reset();
}

std::string CustomCommandField::get_value_text() const {
  if (has_value()) return kCustomText;
  // An id that matches no application has no command to show, and none of the user's either.
  return app_ ? app_->get_exec_command().value_or("") : std::string();
}

Quillory::Value CustomCommandField::get_field_value() const {
  return Quillory::Value::from_string(value_);
}

void CustomCommandField::set_field_value(const Quillory::Value& value) {
  value_ = value.get_string();
  signal_changed().emit();
}

// A mount folder /m/pkg gives the roots /m/pkg and /m/.payload/pkg. The application's full path
// joins them only when it is a directory, since a single file has nothing lying under it. Without
// a mount folder the list is empty, which CustomCommandScript::read() takes as no limit, so the
// folder must be known before this is used for a check.
std::vector<std::string> CustomCommandField::package_roots() const {
  std::vector<std::string> roots;
  if (!mount_folder_) return roots;
  roots.push_back(*mount_folder_);
  const std::string parent = Glib::path_get_dirname(*mount_folder_);
  const std::string id = Glib::path_get_basename(*mount_folder_);
  roots.push_back(Glib::build_filename(parent, ".payload", id));
  if (app_ && app_->has_pnd()) {
    const std::string package = app_->get_fullpath();
    if (Glib::file_test(package, Glib::FileTest::IS_DIR)) roots.push_back(package);
  }
  return roots;
}

bool CustomCommandField::has_value() const { return Menus::Fields::has_text(value_); }

std::unique_ptr<CustomCommandModel> CustomCommandField::prepare() {
  if (app_ && app_->has_pnd() && mount_set_) {
    const std::string pnd_id = app_->get_package_id().value_or("");
    bool mounted_now = false;
    if (!mount_set_->is_mounted(pnd_id))
      mounted_now = mount_set_->mount(app_->get_id().value_or(""), pnd_id);
    mount_folder_ = mount_set_->get_mounted_path(pnd_id);
    if (!mount_folder_) {
      // A mount that yields no folder is undone at once: held_package_ will not record it, so
      // release() could not undo it later.
      if (mounted_now) mount_set_->unmount(pnd_id);
      held_package_.reset();
      stock_script_.reset();
    } else {
      // Only a package this field mounted is its to unmount; one found mounted belongs to
      // whoever mounted it.
      if (mounted_now) held_package_ = pnd_id;
      const auto& exec = app_->get_exec_command();
      // A script kept from an earlier activation is not read again, while a failed read leaves
      // none and is tried again next time. The command run.sh in /m/pkg is read from
      // /m/pkg/run.sh.
      if (!stock_script_ && exec && !exec->empty()) {
        const std::string path = *mount_folder_ + "/" + *exec;
        std::string error;
        stock_script_ = CustomCommandScript::read(path, package_roots(), error);
        if (!stock_script_) {
          g_debug("CustomCommandField:300: Error while loading '%s' contents: %s", path.c_str(),
                  error.c_str());
        }
      }
    }
  } else {
    stock_script_.reset();
    if (!app_) mount_folder_.reset();
  }
  const bool has_stock = stock_script_ && app_;
  // The model gets copies, so nothing typed in the dialog reaches the field before finish().
  return std::make_unique<CustomCommandModel>(
      value_, has_stock ? stock_script_ : std::nullopt,
      app_ ? app_->get_exec_command().value_or("") : std::string(), mount_folder_);
}

// had_value is what has_value() gave before the dialog ran. An empty result can mean the stock
// command or a cancelled dialog, so get_ok_given() has to be asked first.
void CustomCommandField::finish(const CustomCommandModel& model, bool had_value,
                                Menus::MenuSelector* selector) {
  if (!model.get_ok_given()) return;
  const auto& result = model.get_result();
  // This compares with the old value_, so it must come before the assignment below.
  if (result && result != value_ && mount_folder_ && app_) remove_stale_script();
  value_ = result;
  signal_changed().emit();
  // Going from one script to another leaves the row at "(custom)", so only gaining or losing a
  // value needs the redraw.
  if (has_value() != had_value && selector) {
    selector->update_selected_item_value();
    selector->update(true);
  }
}

// Needs mount_folder_ and app_ to be set, which finish() checks before the call.
void CustomCommandField::remove_stale_script() {
  const std::string app_id = app_->get_id().value_or("");
  // The launcher writes no script under an unsafe id, so there is nothing of ours to remove.
  if (!CustomCommandScript::is_safe_app_id(app_id)) return;
  const std::string path = *mount_folder_ + "/" + Spawning::get_custom_command_script_name(*app_);
  struct stat info;
  if (g_lstat(path.c_str(), &info) != 0) return;
  // unlink removes a link itself, never what it points to.
  if (g_unlink(path.c_str()) != 0) {
    // errno is saved at once, before the logging calls can overwrite it.
    const int code = errno;
    g_warning("CustomCommandField: Unable to remove '%s': %s", path.c_str(), g_strerror(code));
  }
}

void CustomCommandField::activate(Menus::MenuSelector& selector) { run_dialog(&selector); }

void CustomCommandField::run_dialog(Menus::MenuSelector* selector) {
  const bool had_value = has_value();
  // This comes before prepare(), so a failed start mounts nothing.
  if (!init_toolkit()) {
    signal_error().emit("Unable to start the desktop toolkit.");
    return;
  }
  auto model = prepare();
  InterfaceHelper* helper = InterfaceHelper::get_if_exists();
  // The dialog keeps a reference to the model, which is declared first and therefore destroyed
  // after it.
  CustomCommandDialog dialog(title_, *model,
                             helper ? helper->get_screen_width() : kDefaultScreenWidth,
                             helper ? helper->get_screen_height() : kDefaultScreenHeight);
  dialog.run();
  finish(*model, had_value, selector);
  // The dialog's own window lay over the screen, which the window system does not keep: all of
  // it is drawn again.
  if (helper) helper->redraw_screen();
}

}  // namespace Editors
