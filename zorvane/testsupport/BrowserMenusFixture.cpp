/*
 * Runs the game browser inside a HarnessSession and gives menu tests the text of entity files,
 * selection steps and a look at the current layers. select, select_row and select_screen_row hand
 * a step to check, to be carried out while the program runs. overlay, shown_title, menu_screen and
 * bytes_not_drawn_by_current_screen act at once on the live InterfaceHelper, so they belong inside
 * such steps. A test writes its files and queues its steps before it calls run.
 */
#include "testsupport/BrowserMenusFixture.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "InterfaceHelper.h"
#include "Menus/MenuHeaderLayer.h"

namespace TestSupport {

BrowserMenusFixture::BrowserMenusFixture(std::vector<FakePnd> packages)
    : library_(std::move(packages)), session_(tree_) {
  // Keeps the browser in a member so that steps can reach it while it runs, and drops it before
  // the hook returns. The hook holds this, so the fixture must stay in place until the session is
  // done.
  session_.settings().run_browser = [this](InterfaceHelper&) {
    browser_ = Browser::GameBrowser::create();
    browser_->run();
    browser_.reset();
  };
}

std::string BrowserMenusFixture::program_file(const std::string& name) {
  return "app-id-type: exact\napp-id: demo-emulator\ncustom-command: !!null\n"
         "expected-exit-code: 0\noptions: []\ndefault-settings:\n  clockspeed: 0\nname: " +
         name + "\n";
}

std::string BrowserMenusFixture::platform_file(const std::string& name, const std::string& root,
                                               const std::string& extensions,
                                               const std::string& programs) {
  // programs is inserted as it stands and must consist of whole YAML lines ending in a line break,
  // because program-settings follows directly.
  return "name: " + name + "\nplatform-type: rom\nrom-folder-root: " + root +
         "\nrom-file-extensions: " + extensions + "\nprograms:\n" + programs +
         "program-settings: {}\n";
}

void BrowserMenusFixture::use_folder_tree() {
  tree_.write_config_file("platform_folders",
                          "- name: Consoles\n  folders:\n  - name: Nintendo\n    folders: []\n"
                          "    platforms:\n    - nes\n  platforms:\n  - snes\n");
}

void BrowserMenusFixture::run(bool quit) {
  // Queued last, after the test's own steps. Pass false if those already end the program.
  if (quit) session_.key(SDLK_ESCAPE);
  EXPECT_EQ(session_.run(), 0);
  EXPECT_FALSE(session_.get_watchdog_fired());
  EXPECT_TRUE(session_.get_script_finished());
}

void BrowserMenusFixture::select(const std::string& name) {
  // name is copied into the step, which runs after this method has returned. The first item of
  // that name is selected.
  check([this, name] {
    auto& list = selector();
    for (int i = 0; i < list.get_item_count(); i++) {
      if (list.get_item_name(i) == name) {
        list.select_item(i, true);
        return;
      }
    }
    ADD_FAILURE() << "no item " << name;
  });
}

Browser::MenuOverlay* BrowserMenusFixture::overlay() {
  // Null if the top layer is of another kind. The pointer does not own the layer, so use it only
  // within the current step.
  return dynamic_cast<Browser::MenuOverlay*>(InterfaceHelper::get().peek_layer().get());
}

std::string BrowserMenusFixture::shown_title() {
  auto* o = overlay();
  // An overlay without a centre text gives an empty string, which keeps it distinct from having no
  // overlay.
  return o ? o->get_header()->get_center().value_or("") : "<no overlay>";
}

Menus::MenuScreen* BrowserMenusFixture::menu_screen() {
  return dynamic_cast<Menus::MenuScreen*>(InterfaceHelper::get().peek_screen_layer().get());
}

namespace {

// Selects selector's row of that name; missing says what is absent when there is no selector.
void select_named_row(Menus::MenuSelector* selector, const std::string& name, const char* missing) {
  ASSERT_NE(selector, nullptr) << missing;
  auto items = selector->get_menu()->get_items();
  for (int i = 0; i < items->size(); i++) {
    if (items->get(i)->get_name() == name) {
      selector->select_item(static_cast<unsigned>(i));
      return;
    }
  }
  ADD_FAILURE() << "no row " << name;
}

}  // namespace

void BrowserMenusFixture::select_row(const std::string& name) {
  check([name] {
    // The overlay is looked up when the step runs, since an earlier step may be what opens it.
    select_named_row(overlay() ? overlay()->get_selector().get() : nullptr, name, "no overlay");
  });
}

void BrowserMenusFixture::select_screen_row(const std::string& name) {
  check([name] {
    auto* screen = menu_screen();
    select_named_row(screen ? screen->get_selector().get() : nullptr, name, "no menu screen");
  });
}

namespace {

std::vector<uint8_t> screen_pixels() {
  SDL_Surface* screen = SDL_GetVideoSurface();
  SDL_LockSurface(screen);
  const auto* pixels = static_cast<const uint8_t*>(screen->pixels);
  // pitch * h covers whole rows including any padding, and the copy has to be made while the
  // surface is locked.
  std::vector<uint8_t> copy(pixels, pixels + screen->pitch * screen->h);
  SDL_UnlockSurface(screen);
  return copy;
}

}  // namespace

int BrowserMenusFixture::bytes_not_drawn_by_current_screen() {
  // Has to be copied before the redraw overwrites it. The result counts bytes, not pixels: one
  // pixel that differs in three bytes adds 3, and 0 means the redraw changed nothing.
  const auto shown = screen_pixels();
  InterfaceHelper::get().redraw_screen();
  const auto drawn = screen_pixels();
  int differing = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != drawn[i];
  return differing;
}

}  // namespace TestSupport
