/*
 * Takes the place of the current launcher on construction and puts the former one back on
 * destruction. In between, each override appends one Call and returns null, so callers get no
 * result object.
 */
#include "testsupport/GameListRecordingLauncher.h"

// The initializer reads the current launcher before the body replaces it; the other way round,
// this object would be saved as its own predecessor.
GameListRecordingLauncher::GameListRecordingLauncher() : previous_(Data::Launcher::get()) {
  Data::Launcher::set(this);
}

GameListRecordingLauncher::~GameListRecordingLauncher() { Data::Launcher::set(previous_); }

std::shared_ptr<SpawningResult> GameListRecordingLauncher::spawn_platform_program(
    Platform& platform, Program& program, bool premount,
    const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
    const std::optional<std::string>& game_path) {
  // The values are matched to Call's fields by position, so reordering the struct changes what is
  // recorded here.
  calls.push_back({"platform-program", &platform, &program, premount, settings, game_path, {}});
  return nullptr;
}

std::shared_ptr<SpawningResult> GameListRecordingLauncher::spawn_program(
    Program& program, bool premount,
    const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
    const std::optional<std::string>& game_path) {
  calls.push_back({"program", nullptr, &program, premount, settings, game_path, {}});
  return nullptr;
}

std::shared_ptr<SpawningResult> GameListRecordingLauncher::spawn_app(const Data::Packages::AppItem&,
                                                                     bool) {
  // Neither the item nor the flag is kept; only the kind marks the call.
  calls.push_back({"app", nullptr, nullptr, false, nullptr, std::nullopt, {}});
  return nullptr;
}

std::shared_ptr<SpawningResult> GameListRecordingLauncher::new_error_result(
    const std::string& message) {
  calls.push_back({"error", nullptr, nullptr, false, nullptr, std::nullopt, message});
  return nullptr;
}
