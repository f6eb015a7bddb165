/*
 * Sets up SDL video, the font library and an interface helper for drawing tests, and takes them
 * down in reverse order.
 */
#include "testsupport/HarnessScreen.h"

#include <SDL_ttf.h>
#include <glib.h>

#include "Browser/GameBrowserUI.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"

HarnessScreen::HarnessScreen(const std::string& install_dir)
    : HarnessScreen(install_dir, Browser::GameBrowserUI::source(nullptr)) {}

HarnessScreen::HarnessScreen(const std::string& install_dir, InterfaceHelper::LookSource look) {
  // Must come before SDL_Init, which reads the driver's name from the environment.
  HarnessSession::use_dummy_video();
  if (SDL_Init(SDL_INIT_VIDEO) == -1) g_error("HarnessScreen: %s", SDL_GetError());
  screen_ = SDL_SetVideoMode(800, 480, 32, SDL_NOFRAME);
  if (!screen_) g_error("HarnessScreen: %s", SDL_GetError());
  TTF_Init();
  helper_ = std::make_unique<InterfaceHelper>(
      screen_, InterfaceHelper::Settings{install_dir, HarnessTree::system_font(), std::move(look)});
}

HarnessScreen::~HarnessScreen() {
  // The helper goes first, while the font library and the screen it was given still exist.
  helper_.reset();
  TTF_Quit();
  SDL_Quit();
}
