#pragma once

#include <functional>
#include <optional>
#include <string>

class SpawningResult;

// How the game browser reports the end of a launch: nothing, a line in the status bar, or the
// result dialog. Kept apart from the screen so the decision can be checked on its own.
namespace Browser {

// What the decision needs of the game's program; absent for a native application.
struct ProgramFacts {
  std::string name;
  unsigned expected_exit_code = 0;
  bool show_output = false;
};

struct Outcome {
  enum class Kind { QUIET, STATUS, DIALOG };
  Kind kind = Kind::QUIET;
  // STATUS: the status line's text.
  std::string status_text;
  // DIALOG: its title and its markup message.
  std::string title;
  std::string message;
};

// status_fits tells whether a text fits the status line.
Outcome decide(const SpawningResult& result, const std::optional<ProgramFacts>& program,
               const std::string& game_name,
               const std::function<bool(const std::string&)>& status_fits);

// Where an outcome is shown; the browser's own shows it on screen, tests record it.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void show_status(const std::string& text) = 0;
  virtual void show_dialog(const SpawningResult& result, const std::string& title,
                           const std::string& message) = 0;
};

void present(const Outcome& outcome, const SpawningResult& result, Presenter& presenter);

}  // namespace Browser
