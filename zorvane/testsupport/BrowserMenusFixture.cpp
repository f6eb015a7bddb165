#include "testsupport/BrowserMenusFixture.h"

#include <utility>

#include "InterfaceHelper.h"
#include "Layers/MenuBrowser/MenuHeaderLayer.h"

namespace TestSupport {

BrowserMenusFixture::BrowserMenusFixture(std::vector<FakePnd> packages)
    : library_(std::move(packages)), session_(tree_) {
  session_.settings().run_browser = [this](InterfaceHelper&) {
    browser_ = GameBrowser::create();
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
  if (quit) session_.key(SDLK_ESCAPE);
  EXPECT_EQ(session_.run(), 0);
  EXPECT_FALSE(session_.get_watchdog_fired());
  EXPECT_TRUE(session_.get_script_finished());
}

void BrowserMenusFixture::select(const std::string& name) {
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

Layers::GameBrowser::MenuOverlay* BrowserMenusFixture::overlay() {
  return dynamic_cast<Layers::GameBrowser::MenuOverlay*>(InterfaceHelper::get().peek_layer().get());
}

std::string BrowserMenusFixture::shown_title() {
  auto* o = overlay();
  return o ? o->get_header()->get_center().value_or("") : "<no overlay>";
}

}  // namespace TestSupport
