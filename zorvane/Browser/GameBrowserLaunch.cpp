/*
 * Decides how the end of a launch is reported, then hands that decision to a presenter. decide
 * only fills an Outcome: it tests the quiet case first, then a short error, then an expected exit
 * code, and leaves the dialog as the last resort. present turns the Outcome into at most one
 * presenter call.
 */
#include "Browser/GameBrowserLaunch.h"

#include "SpawningResult.h"

namespace Browser {

Outcome decide(const SpawningResult& result, const std::optional<ProgramFacts>& program,
               const std::string& game_name,
               const std::function<bool(const std::string&)>& status_fits) {
  Outcome outcome;
  bool show_output = program && program->show_output;
  if (result.get_success() && !show_output) return outcome;

  if (const auto& error = result.get_error_message()) {
    std::string text = "Error: " + *error;
    // An error too long for the status line, or with no status_fits to ask, goes on to the exit
    // code test and may still end in the dialog.
    if (status_fits && status_fits(text)) {
      outcome.kind = Outcome::Kind::STATUS;
      outcome.status_text = std::move(text);
      return outcome;
    }
  }

  // An expected exit code matches the wait status (exit 1 reports 256) or the exit code itself:
  // users enter 1 for a program that exits with 1.
  if (result.get_exit_status() != 0 && program && !show_output &&
      result.matches_exit_code(program->expected_exit_code))
    return outcome;

  std::string name = program ? program->name : "program";
  outcome.kind = Outcome::Kind::DIALOG;
  outcome.title = result.get_success() ? name + " Output" : "Error running " + name;
  outcome.message = SpawningResult::get_game_message(game_name);
  return outcome;
}

void present(const Outcome& outcome, const SpawningResult& result, Presenter& presenter) {
  switch (outcome.kind) {
    case Outcome::Kind::QUIET:
      break;
    case Outcome::Kind::STATUS:
      presenter.show_status(outcome.status_text);
      break;
    case Outcome::Kind::DIALOG:
      presenter.show_dialog(result, outcome.title, outcome.message);
      break;
  }
}

}  // namespace Browser
