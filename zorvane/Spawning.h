#pragma once

#include "Data/Launcher.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Platform;
class Program;
class SpawningResult;

namespace Data::Packages {
class AppItem;
}
namespace Data::Programs {
class ProgramSettings;
}

// Starts games and PND applications and waits for them: a configured program in its mounted
// package (or through the package library's run line), a native application through its run line,
// either optionally under the clock-speed wrapper. Every failure comes back as an error result.
class Spawning {
 public:
  Spawning() = delete;

  // The data model's launcher over these operations; installed with Data::Launcher::set.
  class Launcher : public Data::Launcher {
   public:
    std::shared_ptr<SpawningResult> spawn_platform_program(
        Platform& platform, Program& program, bool premount,
        const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
        const std::optional<std::string>& game_path) override;
    std::shared_ptr<SpawningResult> spawn_program(
        Program& program, bool premount,
        const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
        const std::optional<std::string>& game_path) override;
    std::shared_ptr<SpawningResult> spawn_app(const Data::Packages::AppItem& app,
                                              bool fail_on_exit_status) override;
    std::shared_ptr<SpawningResult> new_error_result(const std::string& message) override;
  };
  // The process's launcher, never destroyed.
  static Launcher& get_launcher();

  // Runs the program as one of the platform's, with the platform's clock speed and arguments.
  static std::shared_ptr<SpawningResult> spawn_platform_program(
      Platform& platform, Program& program, bool premount,
      const Data::Programs::ProgramSettings* settings, const std::optional<std::string>& game_path);
  // The same with the program's own clock speed and arguments, without a platform check.
  static std::shared_ptr<SpawningResult> spawn_program(
      Program& program, bool premount, const Data::Programs::ProgramSettings* settings,
      const std::optional<std::string>& game_path);
  // Runs a native application through its run line; without fail_on_nonzero_exit any process
  // that ran succeeded.
  static std::shared_ptr<SpawningResult> spawn_app(const Data::Packages::AppItem& app,
                                                   bool fail_on_nonzero_exit);

  // "zorvane-custom-run_<app id>.sh".
  static std::string get_custom_command_script_name(const Data::Packages::AppItem& app);
  // The link a game path holding blanks or quotes is passed through, else none.
  static std::optional<std::string> get_game_link_path(const std::string& game_path);
  // Makes the game-link folder (mode 0700) when it is missing, and sets the mode of a folder of
  // the current user's that has another to 0700. None when it is such a folder (not a link), else
  // the text of the failure.
  static std::optional<std::string> prepare_game_link_folder(const std::string& folder);
  // The clock-speed wrapper: the install folder's when it exists, else the relative path.
  // Looked up once.
  static const std::string& get_wrapper_path();

 private:
  // The argument string as the recorded command line shows it, and as the program receives it
  // (unless it could not be split).
  struct Arguments {
    std::optional<std::string> text;
    std::vector<std::string> argv;
    std::optional<std::string> parse_error;
  };

  static std::shared_ptr<SpawningResult> spawn_program_internal(
      Program& program, bool premount, const Data::Programs::ProgramSettings* settings,
      const std::optional<std::string>& game_path, Platform* platform);
  static std::shared_ptr<SpawningResult> spawn_app_wrapper(
      const std::string& fullpath, const std::optional<std::string>& pnd_id,
      const std::string& unique_id, const std::string& command,
      const std::optional<std::string>& startdir, const std::optional<std::string>& arguments,
      unsigned clockspeed, bool fail_on_nonzero_exit);
  // Runs program (the command as the package library finds it) in working_directory; command is
  // what the recorded command line shows.
  static std::shared_ptr<SpawningResult> spawn_app_wrapper_direct(
      const std::string& working_directory, const std::string& program, const std::string& command,
      const Arguments& arguments, unsigned clockspeed);
  // The argument string with the game put in, as text and split into arguments.
  static Arguments build_arguments(const std::optional<std::string>& arguments,
                                   const std::optional<std::string>& game);
  // None on success, else the text of the failure.
  static std::optional<std::string> create_game_symlink(const std::string& game_path,
                                                        const std::string& symlink_path);
  static void remove_game_symlink(const std::string& symlink_path);
  // Runs argv and waits; working_directory null runs in the front end's own folder.
  static std::shared_ptr<SpawningResult> run(const std::vector<std::string>& argv,
                                             const char* working_directory, bool search_path,
                                             const std::string& command_line,
                                             bool fail_on_nonzero_exit);
};
