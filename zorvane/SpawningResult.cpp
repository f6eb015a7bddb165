/*
 * Holds the outcome of a launch, compares its status with an expected exit code and presents it as
 * log text or as a GTK dialog. The factories build two kinds of object: a finished process with
 * output and wait status, or an error with a message and status -1. The presence of the error
 * message tells them apart, both when matching and when writing the text. Without a usable display
 * the dialog falls back to the log.
 */
#include "SpawningResult.h"

#include "InterfaceHelper.h"
#include "SpawningResultDialog.h"

#include <glib.h>
#include <gtk/gtk.h>
#include <sys/wait.h>

namespace {

// The screen size used when no interface helper (and so no SDL screen) exists.
constexpr int kDefaultScreenWidth = 800;
// Also used on its own by show_result_dialog, together with the width, to size the dialog.
constexpr int kDefaultScreenHeight = 480;

bool init_gtk() {
  if (InterfaceHelper* helper = InterfaceHelper::get_if_exists()) return helper->ensure_gtk_init();
  // An X server that has just started refuses a first connection now and then.
  for (int attempt = 0; attempt < 3; attempt++) {
    // Pauses before the second and third attempts, so a display that stays unavailable costs 400
    // ms of waiting.
    if (attempt > 0) g_usleep(200 * 1000);
    if (gtk_init_check(nullptr, nullptr)) return true;
  }
  return false;
}

}  // namespace

SpawningResult::SpawningResult(bool success, std::string command_line,
                               std::optional<std::string> standard_output,
                               std::optional<std::string> standard_error,
                               std::optional<std::string> error_message, int exit_status)
    : command_line_(std::move(command_line)),
      standard_output_(std::move(standard_output)),
      standard_error_(std::move(standard_error)),
      error_message_(std::move(error_message)),
      success_(success),
      exit_status_(exit_status) {}

std::shared_ptr<SpawningResult> SpawningResult::create(bool success,
                                                       const std::string& command_line,
                                                       const std::string& standard_output,
                                                       const std::string& standard_error,
                                                       int exit_status) {
  // The constructor is private, which std::make_shared could not call, hence the plain new.
  return std::shared_ptr<SpawningResult>(new SpawningResult(
      success, command_line, standard_output, standard_error, std::nullopt, exit_status));
}

std::shared_ptr<SpawningResult> SpawningResult::create_error(const std::string& error) {
  return create_error_with_command_line(error, "");
}

std::shared_ptr<SpawningResult> SpawningResult::create_error_with_command_line(
    const std::string& error, const std::string& command_line) {
  return std::shared_ptr<SpawningResult>(
      new SpawningResult(false, command_line, std::nullopt, std::nullopt, error, -1));
}

bool SpawningResult::matches_exit_code(unsigned expected_exit_code) const {
  // A negative status has to be ruled out before the casts below, which would turn -1 into a huge
  // unsigned value.
  if (error_message_ || exit_status_ < 0) return false;
  if (static_cast<unsigned>(exit_status_) == expected_exit_code) return true;
  // Exit code 3 is stored as status 768, so both 768, matched above, and 3, matched here, are
  // accepted. WIFEXITED keeps a process killed by a signal from passing as exit code 0.
  return WIFEXITED(exit_status_) &&
         static_cast<unsigned>(WEXITSTATUS(exit_status_)) == expected_exit_code;
}

std::string SpawningResult::get_verbose_result_message() const {
  const std::string stars(80, '*');
  std::string text = "\n" + stars + "\n";
  text += "Spawning Result\n\n";
  text += "Command: " + command_line_ + "\n";
  text += std::string("Success: ") + (success_ ? "true" : "false") + "\n";
  if (error_message_) {
    text += "Error: " + *error_message_ + "\n";
  } else {
    text += "Exit Status: " + std::to_string(exit_status_) + "\n\n";
    text += "Standard Output:\n" + standard_output_.value_or("") + "\n\n";
    text += "Standard Error:\n" + standard_error_.value_or("") + "\n\n";
  }
  text += stars + "\n\n";
  return text;
}

std::string SpawningResult::get_game_message(const std::string& game_name) {
  // Pango markup must be valid UTF-8, but a game name may come from a file name in another
  // encoding; invalid bytes are replaced before escaping.
  gchar* valid = g_utf8_make_valid(game_name.c_str(), static_cast<gssize>(game_name.size()));
  gchar* escaped = g_markup_printf_escaped("\t<i>%s</i>", valid);
  std::string message(escaped);
  g_free(escaped);
  g_free(valid);
  return message;
}

bool SpawningResult::show_result_dialog(const std::optional<std::string>& title,
                                        const std::string& message) const {
  if (!init_gtk()) {
    g_message("%s: %s", title.value_or("Spawn error").c_str(),
              get_verbose_result_message().c_str());
    return false;
  }
  // Asked for again because GTK can also be initialised without a helper; the default screen size
  // then applies.
  InterfaceHelper* helper = InterfaceHelper::get_if_exists();
  const int width = helper ? helper->get_screen_width() : kDefaultScreenWidth;
  const int height = helper ? helper->get_screen_height() : kDefaultScreenHeight;
  SpawningResultDialog dialog(*this, title, message, width, height);
  dialog.run();
  return true;
}
