#pragma once

#include <memory>
#include <optional>
#include <string>

class Platform;
class Program;
class SpawningResult;

namespace Data::Packages {
class AppItem;
}
namespace Data::Programs {
class ProgramSettings;
}

namespace Data {

// How the data model starts games and applications. The application core installs the real
// launcher at start-up; tests install a recording one.
class Launcher {
 public:
  virtual ~Launcher() = default;

  // Runs a game of the platform with the program, the platform's settings overlaid with settings.
  virtual std::shared_ptr<SpawningResult> spawn_platform_program(
      Platform& platform, Program& program, bool premount,
      const std::shared_ptr<Programs::ProgramSettings>& settings,
      const std::optional<std::string>& game_path) = 0;
  // As above with the program's own default settings and no platform check.
  virtual std::shared_ptr<SpawningResult> spawn_program(
      Program& program, bool premount, const std::shared_ptr<Programs::ProgramSettings>& settings,
      const std::optional<std::string>& game_path) = 0;
  // Runs a native application; without fail_on_exit_status any process that ran succeeded.
  virtual std::shared_ptr<SpawningResult> spawn_app(const Packages::AppItem& app,
                                                    bool fail_on_exit_status) = 0;
  // The result of a failure before any process ran.
  virtual std::shared_ptr<SpawningResult> new_error_result(const std::string& message) = 0;

  // The installed launcher, or null before the application core set one. Not owned.
  static Launcher* get() { return instance(); }
  static void set(Launcher* launcher) { instance() = launcher; }

 private:
  static Launcher*& instance() {
    static Launcher* launcher = nullptr;
    return launcher;
  }
};

}  // namespace Data
