#include "libvelkin/Apps/App.h"

#include "VelkinFixture.h"

#include <gmock/gmock.h>

using Pandora::Apps::App;
using Pandora::Apps::ExecOption;
using Pandora::Apps::ExecOptionX11;
using ::testing::ElementsAre;

namespace {

class AppTest : public VelkinFixture {
 protected:
  static LibPnd::DiscoRecord game() {
    auto r = record("/media/card/apps/", "game.pnd", "pkg", "game");
    r.exec_command = "bin/game";
    r.startdir = "bin";
    r.exec_arguments = "--fast";
    r.clockspeed = "600";
    return r;
  }
};

TEST_F(AppTest, ClockSpeedTextsAreReadAsDecimalNumbers) {
  const struct {
    std::optional<std::string> text;
    uint32_t expected;
  } cases[] = {{"600", 600},
               {"600MHz", 600},
               {"", 0},
               {"fast", 0},
               {std::nullopt, 0},
               {"  42", 42},
               {"+42", 42},
               {"-600", 0},
               {"4294967295", 4294967295u},
               {"99999999999", 4294967295u}};
  for (const auto& c : cases) {
    auto r = game();
    r.clockspeed = c.text;
    EXPECT_EQ(App(r).get_clockspeed(), c.expected) << c.text.value_or("(null)");
  }
}

TEST_F(AppTest, TheX11OptionIsReadExactly) {
  const struct {
    std::optional<std::string> text;
    ExecOptionX11 expected;
  } cases[] = {{"req", ExecOptionX11::REQUIRED},  {"stop", ExecOptionX11::STOP},
               {"REQ", ExecOptionX11::IGNORE},    {"Stop", ExecOptionX11::IGNORE},
               {"ignore", ExecOptionX11::IGNORE}, {std::nullopt, ExecOptionX11::IGNORE}};
  for (const auto& c : cases) {
    auto r = game();
    r.exec_option_x11 = c.text;
    EXPECT_EQ(App(r).get_exec_option_x11(), c.expected) << c.text.value_or("(null)");
  }
}

TEST_F(AppTest, TheFullPathJoinsPathAndFileNameAsTheyAre) {
  EXPECT_EQ(App(record("/card/apps/", "game.pnd", "p", "g")).get_fullpath(), "/card/apps/game.pnd");
  EXPECT_EQ(App(record("/card/apps", "game.pnd", "p", "g")).get_fullpath(), "/card/appsgame.pnd");
}

TEST_F(AppTest, AnUnsetFieldStaysUnsetAndTheOthersKeepTheirValues) {
  App app(game());
  EXPECT_EQ(app.get_description(), std::nullopt);
  EXPECT_EQ(app.get_title(), std::nullopt);
  EXPECT_EQ(app.get_exec_command(), "bin/game");
  EXPECT_EQ(app.get_id(), "game");
}

TEST_F(AppTest, ApplicationsOutliveTheDiscoveryThatMadeThem) {
  use_runscript();
  auto r = game();
  r.title = "Game";
  library_->box = {{r}};
  const auto app = Pandora::Apps::get_app("game");
  library_->box.reset();
  Pandora::Apps::clear_pnd_cache();
  ASSERT_TRUE(app);
  EXPECT_EQ(app->get_title(), "Game");
  EXPECT_EQ(app->get_fullpath(), "/media/card/apps/game.pnd");
}

TEST_F(AppTest, LaunchOperationsAddTheLibrarysOwnBits) {
  const auto runscript = use_runscript();
  App app(game());
  app.execute(ExecOption::BLOCK);
  app.get_runline(ExecOption::BLOCK);
  app.execute_viewer("viewer", "--page 1", ExecOption::NONE);
  app.get_runline_viewer("viewer", std::nullopt, ExecOption::NO_X11);

  const auto launches = library_->calls_named("apps_exec_disco");
  ASSERT_EQ(launches.size(), 4u);
  EXPECT_THAT(launches[0].args, ElementsAre(runscript, "game", "1", "(null)", "(null)"));
  EXPECT_THAT(launches[1].args, ElementsAre(runscript, "game", "9", "(null)", "(null)"));
  EXPECT_THAT(launches[2].args, ElementsAre(runscript, "game", "16", "viewer", "--page 1"));
  EXPECT_THAT(launches[3].args, ElementsAre(runscript, "game", "28", "viewer", "(null)"));
}

TEST_F(AppTest, TheFullFormsFillInTheApplicationsOwnValues) {
  const auto runscript = use_runscript();
  App app(game());
  app.execute_full(std::nullopt, std::nullopt, std::nullopt, 0, ExecOption::NONE);
  app.get_runline_full("bin/other", "data", "-x", 800, ExecOption::NO_UNION);

  const auto launches = library_->calls_named("apps_exec");
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_THAT(launches[0].args, ElementsAre(runscript, "/media/card/apps/game.pnd", "game",
                                            "bin/game", "bin", "--fast", "600", "0"));
  EXPECT_THAT(launches[1].args, ElementsAre(runscript, "/media/card/apps/game.pnd", "game",
                                            "bin/other", "data", "-x", "800", "10"));
}

TEST_F(AppTest, TheRunLineIsTheLibrarysEvenWhenItsResultIsAFailure) {
  use_runscript();
  library_->exec_results = {-1};
  const auto line = App(game()).get_runline();
  ASSERT_TRUE(line);
  EXPECT_EQ(*line,
            LibPnd::RecordingLibrary::runline_of(library_->calls_named("apps_exec_disco")[0]));
}

TEST_F(AppTest, WithoutARunscriptNothingIsLaunched) {
  Pandora::Apps::Device::set_default_runscript(temp_ / "missing.sh");
  App app(game());
  EXPECT_EQ(app.execute(), -1);
  EXPECT_EQ(app.get_runline(), std::nullopt);
  EXPECT_EQ(app.execute_viewer("v", std::nullopt), -1);
  EXPECT_EQ(app.get_runline_viewer("v", std::nullopt), std::nullopt);
  EXPECT_EQ(app.execute_full(std::nullopt, std::nullopt, std::nullopt, 0), -1);
  EXPECT_EQ(app.get_runline_full(std::nullopt, std::nullopt, std::nullopt, 0), std::nullopt);
  EXPECT_EQ(library_->count("apps_exec_disco") + library_->count("apps_exec"), 0u);
}

}  // namespace
