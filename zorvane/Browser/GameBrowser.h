#pragma once

#include <sigc++/connection.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Browser/GameBrowserKeys.h"
#include "Browser/GameBrowserLaunch.h"
#include "Browser/Navigation.h"
#include "EventHandler.h"
#include "Layers/ScreenLayer.h"

class Platform;
class SpawningResult;
namespace Data {
class GameBrowserViewData;
}
namespace Data::GameList {
class GameFolder;
class GameItem;
}  // namespace Data::GameList
namespace Data::Platforms {
class PlatformFolder;
}  // namespace Data::Platforms
namespace Menus {
class Menu;
}

namespace Browser {

class EverythingSelector;
class GameBrowserUI;
class HeaderLayer;
class Selector;
class StatusMessageLayer;

// The root screen: a header, a status line and one list at a time, the platforms, a platform
// folder, a game folder of a platform, or a view of games across platforms: the list for where
// its navigation is. It restores where the user was from the browser state and saves it when its
// loop ends.
class GameBrowser : public Layers::ScreenLayer, public EventHandler {
 public:
  using Text = std::optional<std::string>;
  using Folder = Data::GameList::GameFolder;
  using PlatformFolder = Data::Platforms::PlatformFolder;
  using View = Data::GameBrowserViewData;
  // Asks for a ROM folder: the title and the starting path; none when the user backs out.
  using FolderPrompt = std::function<Text(const std::string& title, const Text& start)>;

  // Needs the interface helper. Children can only be added once the browser is shared: use
  // create().
  GameBrowser();
  ~GameBrowser() override;
  static std::shared_ptr<GameBrowser> create();

  // Shows the browser until its loop ends, then saves where the user was.
  void run();

  void on_keydown_event(const SDL_KeyboardEvent& event) override;
  void run_game(const std::shared_ptr<Data::GameList::GameItem>& game);

  // Where launch outcomes go; null (the default) shows them on this screen.
  void set_launch_presenter(Presenter* presenter) { presenter_ = presenter; }
  // Replaces the folder chooser of the ROM folder question; empty restores it.
  void set_folder_prompt(FolderPrompt prompt) { folder_prompt_ = std::move(prompt); }

  const std::shared_ptr<Selector>& get_current_selector() const { return current_selector_; }
  // The list kept aside while a view of games across platforms is shown.
  const std::shared_ptr<Selector>& get_saved_selector() const { return saved_selector_; }
  const std::shared_ptr<EverythingSelector>& get_all_games_selector() const {
    return all_games_selector_;
  }
  HeaderLayer& get_header() const { return *header_; }
  StatusMessageLayer& get_status_line() const { return *status_; }
  const Navigation& get_navigation() const { return navigation_; }
  const std::shared_ptr<::Platform>& get_current_platform() const {
    return navigation_.get_platform();
  }
  const std::shared_ptr<Folder>& get_current_game_folder() const {
    return navigation_.get_game_folder();
  }
  const std::shared_ptr<PlatformFolder>& get_current_platform_folder() const {
    return navigation_.get_platform_folder();
  }
  bool get_all_games_active() const { return navigation_.get_all_games_active(); }
  const Text& get_filter() const { return navigation_.get_filter(); }
  int16_t get_selector_ypos() const { return selector_ypos_; }

 private:
  class ScreenPresenter;

  void add_bars();
  void connect_data_signals();
  void connect_selector(Selector& selector);

  void change_selector();
  void go_back();
  void set_header(bool flip);
  void set_status(bool flip);
  void apply_platform_state();
  bool apply_all_games_state(bool force);
  void choose_view();
  void choose_platform();
  bool ensure_platform_root_folder(const std::shared_ptr<::Platform>& platform);
  void enter_platform_folder(const std::shared_ptr<PlatformFolder>& folder);
  void enter_platform(const std::shared_ptr<::Platform>& platform);
  void enter_game_folder(const std::shared_ptr<Folder>& folder);
  void store_platform_position();

  void activate();
  void show_menu_overlay(const std::shared_ptr<Menus::Menu>& menu);
  void show_platform_menu(const std::shared_ptr<::Platform>& platform,
                          const std::shared_ptr<PlatformFolder>& folder);
  void show_game_menu(const std::shared_ptr<Data::GameList::GameItem>& game);
  void show_context_menu();
  void jump(char character);
  void edit_filter();
  void set_status_texts(const Text& left, const Text& center, const Text& right, bool flip);
  // A message alone on the status line until the next move.
  void show_notice(const std::string& text, bool flip);
  // The current platform's ROM folder problem, when it has one, as a notice.
  void show_rom_folder_problem();

  void on_selector_changed(Selector& selector);
  void on_selector_loading();
  void on_selector_rebuilt(Selector& selector);
  void on_font_updated();
  void on_colors_updated();
  void on_platform_rescanned(const std::shared_ptr<::Platform>& platform);
  void on_platform_folders_changed();
  void on_folder_scanned(Folder& folder);

  GameBrowserUI& look_;
  std::shared_ptr<HeaderLayer> header_;
  std::shared_ptr<StatusMessageLayer> status_;
  int16_t selector_ypos_ = 0;
  std::shared_ptr<Selector> current_selector_;
  std::shared_ptr<Selector> saved_selector_;
  std::shared_ptr<EverythingSelector> all_games_selector_;
  Navigation navigation_;
  Lists::Jump jump_;
  Presenter* presenter_ = nullptr;
  FolderPrompt folder_prompt_;
  std::vector<sigc::connection> connections_;
};

}  // namespace Browser
