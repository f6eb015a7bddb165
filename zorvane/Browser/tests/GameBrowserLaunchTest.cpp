/*
 * Checks how the end of a launched program becomes something the user sees. decide() turns the
 * spawning result, the optional facts about the program and the game's name into an Outcome, and
 * present() passes that on to a presenter. The recording presenter keeps what it was shown as
 * text, so one comparison covers both steps, and an empty list means a quiet end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Browser/GameBrowserLaunch.h"
#include "SpawningResult.h"
#include "testsupport/RecordingPresenter.h"

namespace {

using Browser::Outcome;
using Browser::ProgramFacts;

using TestSupport::RecordingPresenter;

// Stands in for measuring the status line: "no such file" is well under 40 characters and goes
// there, while the 60 x's do not fit and need the dialog.
bool fits_short(const std::string& text) { return text.size() <= 40; }

struct DecisionCase {
  const char* what;
  std::shared_ptr<SpawningResult> result;
  std::optional<ProgramFacts> program;
  std::vector<std::string> shown;
};

TEST(GameBrowserLaunchTest, TheOutcomeFollowsTheDecisionTable) {
  const ProgramFacts quiet{"Demo Emulator", 0, false};
  const ProgramFacts verbose{"Demo Emulator", 0, true};
  // A wait status holds the exit code in its second byte, so exit code 1 arrives as 1 * 256 = 256.
  // A program may state its expected end either way, as 256 or as 1, and both must match.
  const ProgramFacts expects_256{"Demo Emulator", 256, false};
  const ProgramFacts expects_1{"Demo Emulator", 1, false};
  const ProgramFacts verbose_256{"Demo Emulator", 256, true};
  // The dialog text is built from the game's name alone; the error or output itself is not in it.
  const std::string message = "\t<i>Star Ferry</i>";
  const DecisionCase cases[] = {
      {"success ends quietly", SpawningResult::create(true, "emu a", "", "", 0), quiet, {}},
      {"success with output shown opens the dialog",
       SpawningResult::create(true, "emu a", "out", "", 0),
       verbose,
       {"dialog:Demo Emulator Output|" + message}},
      {"a short error goes to the status line",
       SpawningResult::create_error("no such file"),
       quiet,
       {"status:Error: no such file"}},
      {"a long error opens the dialog",
       SpawningResult::create_error(std::string(60, 'x')),
       quiet,
       {"dialog:Error running Demo Emulator|" + message}},
      {"exit code 1 is wait status 256: expected 256 is quiet",
       SpawningResult::create(false, "emu a", "", "", 256),
       expects_256,
       {}},
      {"exit code 1 with expected 1 is quiet too",
       SpawningResult::create(false, "emu a", "", "", 256),
       expects_1,
       {}},
      {"exit code 1 with expected 0 opens the dialog",
       SpawningResult::create(false, "emu a", "", "", 256),
       quiet,
       {"dialog:Error running Demo Emulator|" + message}},
      {"the expected status is no quiet end when output is shown",
       SpawningResult::create(false, "emu a", "", "", 256),
       verbose_256,
       {"dialog:Error running Demo Emulator|" + message}},
      {"an application that fails without a message names the program",
       SpawningResult::create(false, "app", "", "", 512),
       std::nullopt,
       {"dialog:Error running program|" + message}},
  };
  for (const auto& c : cases) {
    RecordingPresenter presenter;
    auto outcome = Browser::decide(*c.result, c.program, "Star Ferry", fits_short);
    Browser::present(outcome, *c.result, presenter);
    EXPECT_EQ(presenter.shown, c.shown) << c.what;
  }
}

TEST(GameBrowserLaunchTest, TheDialogMessageEscapesTheGameName) {
  auto result = SpawningResult::create(false, "emu", "", "", 256);
  auto outcome = Browser::decide(*result, std::nullopt, "Tom & Jerry", fits_short);
  EXPECT_EQ(outcome.kind, Outcome::Kind::DIALOG);
  EXPECT_EQ(outcome.message, "\t<i>Tom &amp; Jerry</i>");
}

TEST(GameBrowserLaunchTest, AnErrorThatDoesNotFitOpensTheDialogEvenWithoutAProgram) {
  // This text would pass fits_short, so the refusing callback below is what forces the dialog.
  // Without program facts the title falls back to "program".
  auto result = SpawningResult::create_error("short");
  auto outcome =
      Browser::decide(*result, std::nullopt, "Game", [](const std::string&) { return false; });
  EXPECT_EQ(outcome.kind, Outcome::Kind::DIALOG);
  EXPECT_EQ(outcome.title, "Error running program");
}

}  // namespace
