#pragma once

#include "Data/Launcher.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Installed as the launcher while it lives; remembers every call instead of running anything.
class GameListRecordingLauncher : public Data::Launcher {
 public:
  struct Call {
    std::string kind;  // "platform-program", "program", "app" or "error"
    // Points at the caller's object without owning it, so read it only while that object lives.
    // Null for every kind but "platform-program".
    Platform* platform = nullptr;
    Program* program = nullptr;
    bool premount = false;
    // Shares ownership, so the settings outlive the call, and later changes to them show here too.
    std::shared_ptr<Data::Programs::ProgramSettings> settings;
    std::optional<std::string> game_path;
    // Filled for "error" only.
    std::string message;
  };

  GameListRecordingLauncher();
  ~GameListRecordingLauncher() override;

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

  std::vector<Call> calls;

 private:
  Data::Launcher* previous_;
};
