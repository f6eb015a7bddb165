/*
 * Builds in memory the sample data that settings-menu tests run on: a platform whose default
 * program carries three kinds of option, and a second program without options. The constructor
 * wires everything up, so a test has a complete platform at once and changes only what its case
 * needs. Game settings are made separately, on request.
 */
#pragma once

#include <memory>

#include "Data/GameSettings.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/IntegerOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"

// A platform "Arcade" with two programs; the first, "Emu", has the options the settings menus
// are tried on: a flag, a multiple choice and a grouping holding an integer and a locked flag.
struct SettingsFixture {
  std::shared_ptr<Program> emu = std::make_shared<Program>();
  std::shared_ptr<Program> other = std::make_shared<Program>();
  std::shared_ptr<Platform> platform = Platform::create();

  SettingsFixture() {
    using namespace Data::Options;
    emu->set_name(std::string("Emu"));
    emu->set_app_id(std::string("emu"));
    // The order of the adds matters: tests fetch the filter as option 1 and the video grouping as
    // option 2, and expected dumps and key presses follow it.
    auto options = emu->get_options();

    auto fullscreen = FlagOption::create(options);
    fullscreen->set_name(std::string("Fullscreen"));
    fullscreen->set_option(std::string("-fs"));
    options->add(fullscreen);

    auto filter = MultipleChoiceOption::create(options);
    filter->set_name(std::string("Filter"));
    filter->set_option(std::string("--filter="));
    // A value is set only when the third entry is not empty, so a choice can go without one.
    for (auto [name, option, value] : {std::tuple{"None", "none", ""}, {"Smooth", "smooth", "s"}}) {
      auto choice = MultipleChoiceOption::Choice::create();
      choice->set_name(std::string(name));
      choice->set_option(std::string(option));
      if (*value) choice->set_value(std::string(value));
      filter->get_choices()->add(choice);
    }
    filter->set_default_choice_index(0);
    options->add(filter);

    auto video = OptionGrouping::create(options);
    video->set_name(std::string("Video"));
    video->set_help(std::string("Picture settings"));
    auto scale = IntegerOption::create(video->get_options());
    scale->set_name(std::string("Scale"));
    scale->set_option(std::string("-scale "));
    scale->set_min_value(1);
    scale->set_max_value(4);
    scale->set_step(1);
    scale->set_default_value(1);
    video->get_options()->add(scale);
    auto vsync = FlagOption::create(video->get_options());
    vsync->set_name(std::string("Vsync"));
    vsync->set_option(std::string("--vsync"));
    // A locked option separates the menus: game settings leave this row out, program and platform
    // settings show it.
    vsync->set_locked(true);
    video->get_options()->add(vsync);
    // Runs once both members are in; stored keys are then "Video/Scale" and "Video/Vsync".
    video->apply_member_prefix();
    options->add(video);

    other->set_name(std::string("Other Emu"));
    other->set_app_id(std::string("other"));

    platform->set_name(std::string("Arcade"));
    platform->get_programs()->add(emu);
    platform->get_programs()->add(other);
    platform->set_default_program(emu);
  }

  // Gives a new object per call, with no chosen program and no entry, so a menu starts on the
  // platform's default program.
  std::shared_ptr<GameSettings> new_game_settings() const {
    auto settings = std::make_shared<GameSettings>();
    settings->set_platform(std::string("arcade"));
    return settings;
  }
};
