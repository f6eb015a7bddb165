/*
 * Runs the full-screen game browser: a header, one list and a status line, driven by keys until
 * the user quits. navigation_ holds where the user is, change_selector turns that into the list on
 * screen, and the list's signals come back to refresh header and status. Navigation therefore has
 * to change before change_selector is called. run restores the stored position, handles events and
 * writes the position back. The list of a games view is kept across view changes, and the list it
 * covers waits in saved_selector_, so handlers must check which of the two is shown.
 */
#include "Browser/GameBrowser.h"

#include <glib.h>
#include <glibmm/ustring.h>

#include <algorithm>
#include <cmath>

#include "Browser/EverythingSelector.h"
#include "Browser/GameBrowserUI.h"
#include "Browser/GameFolderSelector.h"
#include "Browser/HeaderLayer.h"
#include "Browser/MenuOverlay.h"
#include "Browser/PlatformChooser.h"
#include "Browser/PlatformFolderSelector.h"
#include "Browser/PlatformSelector.h"
#include "Browser/StatusMessageLayer.h"
#include "Browser/ViewChooser.h"
#include "Data/AllGamesState.h"
#include "Data/GameBrowserState.h"
#include "Data/GameBrowserViewData.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameList/GameListProvider.h"
#include "Data/Packages/MountSet.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Provider.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/FolderChooser.h"
#include "Layers/Controls/TextEntry.h"
#include "Menus/Concrete/GameFolderMenu.h"
#include "Menus/Concrete/GameMenu.h"
#include "Menus/Concrete/MainMenu.h"
#include "Menus/Concrete/PlatformFolderMenu.h"
#include "Menus/Concrete/PlatformMenu.h"
#include "SpawningResult.h"

namespace {

constexpr int16_t HEADER_YPOS = 20;
constexpr int16_t SELECTOR_XPOS = 75;
// Each selector is created with this id, so replace_layer can swap one list for another without
// knowing which kind is on screen.
constexpr const char* SELECTOR_ID = "selector";

// Cuts whitespace at both ends and keeps it inside: for "  ab " first is 2 and last is 3, so two
// characters are copied. Text of nothing but whitespace gives an empty string, which callers treat
// as no value.
std::string strip(const std::string& text) {
  auto first = text.find_first_not_of(" \t\n\r\f\v");
  if (first == std::string::npos) return "";
  auto last = text.find_last_not_of(" \t\n\r\f\v");
  return text.substr(first, last - first + 1);
}

// A folder's path as the header shows it. File names are bytes: what is not UTF-8 shows with the
// replacement character, as the list shows the folder, not as a box.
std::string header_path(const std::string& unique_name) {
  return strip(Glib::ustring(unique_name).make_valid().raw());
}

// The pattern must hold exactly one %s and no other conversion. The value is passed as an
// argument, so a percent sign in a file name is printed as it is. GLib allocates the text, hence
// the copy and the g_free.
std::string format(const char* pattern, const std::string& value) {
  gchar* text = g_strdup_printf(pattern, value.c_str());
  std::string result(text);
  g_free(text);
  return result;
}

// The list starts below the header with a gap of one and a half lines, fractions dropped: with
// both heights 15 the gap is 22 and the result 20 + 15 + 22 = 57.
int16_t selector_ypos_for(int16_t header_height, int16_t font_height) {
  float line = static_cast<float>(font_height) * 1.5f;
  return static_cast<int16_t>(HEADER_YPOS + header_height + static_cast<int>(std::trunc(line)));
}

// Paths in the configuration folder, the working directory, are shown without their "./".
std::string config_relative(const std::string& path) {
  // Searching backwards from position 0 can match only at the start, so a "./" further inside the
  // path is kept.
  return path.rfind("./", 0) == 0 ? path.substr(2) : path;
}

// The first frame's word on the files start-up found damaged, none when there were none.
std::optional<std::string> set_aside_notice(const std::vector<Data::FileSetAside>& files) {
  if (files.empty()) return std::nullopt;
  // Short, so that it fits the line: the log has every file in full.
  std::string text = "Damaged '" + config_relative(files.front().path) + "' moved to '" +
                     config_relative(files.front().aside) + "'";
  // The first file is named and the others are counted: three files end in "(+2, see the log)".
  if (files.size() > 1) text += " (+" + std::to_string(files.size() - 1) + ", see the log)";
  return text;
}

// Null when the selector is null or of another kind, so callers can test and cast in one step. The
// pointer does not own the list: change_selector may drop the last reference, so fetch it again
// after a change.
template <typename T>
T* as(const std::shared_ptr<Browser::Selector>& selector) {
  return dynamic_cast<T*>(selector.get());
}

}  // namespace

namespace Browser {

// Shows launch outcomes on the browser's own status line and in the desktop dialog.
class GameBrowser::ScreenPresenter : public Presenter {
 public:
  explicit ScreenPresenter(GameBrowser& browser) : browser_(browser) {}
  void show_status(const std::string& text) override {
    browser_.set_status_texts(text, std::nullopt, std::nullopt, true);
  }
  void show_dialog(const SpawningResult& result, const std::string& title,
                   const std::string& message) override {
    // The screen is drawn again only when the dialog call returns true.
    if (result.show_result_dialog(title, message)) InterfaceHelper::get().redraw_screen();
  }

 private:
  // A plain reference: the presenter must not outlive the browser. run_game makes one on the stack
  // for a single launch.
  GameBrowser& browser_;
};

GameBrowser::GameBrowser()
    : Layers::ScreenLayer("gamebrowser",
                          InterfaceHelper::get().get_game_browser_ui().get_background_color_rgb()),
      look_(InterfaceHelper::get().get_game_browser_ui()) {}

// The handlers capture a bare this, which sigc++ does not track. The signals belong to objects
// that can outlive the browser, so without this loop a later emission would call into a destroyed
// one.
GameBrowser::~GameBrowser() {
  for (auto& connection : connections_) connection.disconnect();
}

// The browser must be owned by a shared_ptr, because run calls shared_from_this. The bars are
// added here, once that ownership exists, and not in the constructor.
std::shared_ptr<GameBrowser> GameBrowser::create() {
  auto browser = std::make_shared<GameBrowser>();
  browser->add_bars();
  return browser;
}

// Serves both the first build and a font change: bars already there are replaced under their ids,
// otherwise they are added. The new bars carry no text yet, so the caller fills the header. The
// list position is computed anew here, but lists that exist already must be moved by the caller.
void GameBrowser::add_bars() {
  auto header = HeaderLayer::create("header", HEADER_YPOS);
  auto status = StatusMessageLayer::create("status-message", nullptr,
                                           InterfaceHelper::get().get_screen_height());
  if (header_)
    replace_layer("header", header);
  else
    add_layer(header);
  if (status_)
    replace_layer("status-message", status);
  else
    add_layer(status);
  header_ = header;
  status_ = status;
  selector_ypos_ = selector_ypos_for(look_.get_font_height(), look_.get_font_height());
}

// Called once per run; a second call would make each handler run twice for one signal.
void GameBrowser::connect_data_signals() {
  auto provider = Data::platforms();
  auto mountset = Data::pnd_mountset();
  connections_.push_back(look_.signal_colors_updated().connect([this] { on_colors_updated(); }));
  connections_.push_back(look_.signal_font_updated().connect([this] { on_font_updated(); }));
  connections_.push_back(provider->signal_platform_rescanned().connect(
      [this](const std::shared_ptr<::Platform>& platform) { on_platform_rescanned(platform); }));
  connections_.push_back(provider->signal_platform_folders_changed().connect(
      [this] { on_platform_folders_changed(); }));
  connections_.push_back(provider->signal_platform_folder_scanned().connect(
      [this](Folder& folder) { on_folder_scanned(folder); }));
  // Mount messages touch the right part of the status line alone, so the list position in the
  // centre stays. The text is emptied again once the mount is done.
  connections_.push_back(mountset->signal_pnd_mounting().connect(
      [this](const std::string& name) { status_->set_right(format("Mounting '%s'...", name)); }));
  connections_.push_back(mountset->signal_pnd_unmounting().connect(
      [this](const std::string& name) { status_->set_right(format("Unmounting '%s'...", name)); }));
  connections_.push_back(mountset->signal_pnd_mounted().connect(
      [this](const std::string&) { status_->set_right(std::string()); }));
}

// Call this once for each new selector. The handlers get the selector's address so that they can
// tell the shown list from one that is hidden but still alive.
void GameBrowser::connect_selector(Selector& selector) {
  // Lists come and go with each folder entered, and a destroyed list leaves a dead connection
  // behind. Dropping those here keeps the vector from growing for as long as the browser runs.
  std::erase_if(connections_, [](const sigc::connection& c) { return !c.connected(); });
  connections_.push_back(
      selector.signal_changed().connect([this, &selector] { on_selector_changed(selector); }));
  connections_.push_back(selector.signal_loading().connect([this] { on_selector_loading(); }));
  connections_.push_back(
      selector.signal_rebuilt().connect([this, &selector] { on_selector_rebuilt(selector); }));
}

void GameBrowser::run() {
  // The folder tree has to be in place before restore, which looks up the stored position.
  navigation_.set_folder_data(Data::platforms()->get_platform_folder_data());
  connect_data_signals();
  InterfaceHelper::get().push_screen_layer(
      std::static_pointer_cast<Layers::ScreenLayer>(shared_from_this()), true);

  auto state = Data::browser_state();
  navigation_.restore(*state);
  // A games view stored as active wins; the platform lists are restored only when there is none.
  if (!apply_all_games_state(false)) apply_platform_state();
  // The first frame tells what start-up set aside, else why the platform restored shows nothing.
  Text notice = set_aside_notice(Data::take_files_set_aside());
  // Only one notice fits, and the one about damaged files goes first. The platform's problem is
  // left out under a games view, where its list is not shown. Both come after the list is set up,
  // since selecting an item writes the status line.
  if (!notice && navigation_.get_platform() && !navigation_.get_all_games_active())
    notice = navigation_.get_platform()->get_rom_folder_problem();
  if (notice) show_notice(*notice, false);

  flip();
  // SDL fills keysym.unicode only after this call, and on_keydown_event needs it to jump to a
  // typed character.
  SDL_EnableUNICODE(1);
  process_events();

  // From here on the loop has ended and the position is stored. All of it goes into the state
  // object before save_browser_state writes it.
  navigation_.save(*state);
  if (navigation_.get_platform()) store_platform_position();
  if (all_games_selector_) {
    state->apply_all_games_state(
        navigation_.get_all_games_active(), all_games_selector_->get_selected_index(),
        all_games_selector_->get_filter_pattern(), navigation_.get_view().get());
  } else {
    // With no games list built in this run, the state is told that no games view is active, with
    // position 0 and no filter.
    state->apply_all_games_state(false, 0, std::nullopt, nullptr);
  }
  Data::save_browser_state();

  // The message is drawn before unmount_all so that the user sees why the browser is still open,
  // and the screen layer stays until the unmounting is over.
  auto mountset = Data::pnd_mountset();
  if (mountset->get_has_mounted()) {
    set_status_texts(std::string("Unmounting PNDs..."), std::nullopt, std::nullopt, true);
    mountset->unmount_all();
  }
  InterfaceHelper::get().pop_screen_layer();
}

void GameBrowser::store_platform_position() {
  if (!navigation_.get_platform() || !current_selector_) return;
  // Under a games view the current list is the games list, whose index means nothing to the
  // platform. The platform's own list then waits in saved_selector_ and gives the index.
  int index = navigation_.get_all_games_active() && saved_selector_
                  ? saved_selector_->get_selected_index()
                  : current_selector_->get_selected_index();
  navigation_.save_platform_position(*Data::browser_state(), index);
}

// Builds the list that navigation_ calls for and puts it in the place of the old one. It neither
// filters nor selects: the caller does both afterwards, the filter first.
void GameBrowser::change_selector() {
  clear();
  set_header(true);
  std::shared_ptr<Selector> selector;
  switch (navigation_.get_list()) {
    case Navigation::List::ALL_GAMES:
      // Gathering the games of many platforms is costly, so this list is made once and used again,
      // with its selection and filter. A later change of view goes through change_view instead.
      if (!all_games_selector_) {
        all_games_selector_ = EverythingSelector::create(SELECTOR_ID, SELECTOR_XPOS, selector_ypos_,
                                                         navigation_.get_view());
        connect_selector(*all_games_selector_);
      }
      selector = all_games_selector_;
      break;
    case Navigation::List::GAME_FOLDER:
      selector = GameFolderSelector::create(navigation_.get_game_folder(), SELECTOR_ID,
                                            SELECTOR_XPOS, selector_ypos_);
      break;
    case Navigation::List::PLATFORM_FOLDER:
      if (const auto& folder = navigation_.get_platform_folder())
        selector =
            PlatformFolderSelector::create(folder, SELECTOR_ID, SELECTOR_XPOS, selector_ypos_);
      else
        selector = PlatformFolderSelector::create_root(SELECTOR_ID, SELECTOR_XPOS, selector_ypos_);
      break;
    case Navigation::List::PLATFORMS:
      selector = PlatformSelector::create(SELECTOR_ID, SELECTOR_XPOS, selector_ypos_);
      break;
  }
  // The games list was connected when it was made. Connecting it again each time it is shown would
  // run its handlers several times for one change.
  if (selector != all_games_selector_) connect_selector(*selector);
  if (current_selector_)
    replace_layer(SELECTOR_ID, selector);
  else
    add_layer(selector);
  current_selector_ = selector;
}

void GameBrowser::set_header(bool flip) {
  // On the first switch to a games view change_selector draws the header before the list exists,
  // so the second test sends that call to the branches below. The header is set again once the
  // list reports a change.
  if (navigation_.get_all_games_active() && all_games_selector_) {
    Text center;
    Text right;
    if (auto game = all_games_selector_->selected_game()) {
      if (auto platform = game->get_provider() ? game->get_provider()->get_platform() : nullptr)
        center = platform->get_name();
      auto parent = game->get_parent();
      // A folder without a parent is the platform's root, so its path is left out and only games
      // in subfolders show one.
      if (parent && parent->get_parent()) right = header_path(parent->unique_name());
    }
    header_->set_text(all_games_selector_->get_view_name(), center, right, flip);
  } else if (const auto& platform = navigation_.get_platform()) {
    const auto& folder = navigation_.get_game_folder();
    Text right = folder ? Text(header_path(folder->unique_name())) : std::nullopt;
    header_->set_text(platform->get_name(), std::nullopt, right, flip);
  } else {
    const auto& folder = navigation_.get_platform_folder();
    Text right = folder ? Text(folder->path()) : std::nullopt;
    header_->set_text(std::string("Platforms"), std::nullopt, right, flip);
  }
}

void GameBrowser::set_status(bool flip) {
  if (!current_selector_) return;
  // Indices count from 0 and the line from 1: index 4 in a list of 120 reads "5 / 120". Both
  // numbers come from the displayed items, so they follow the filter.
  gchar* position = g_strdup_printf("%d / %d", current_selector_->selected_display_index() + 1,
                                    current_selector_->get_display_item_count());
  std::string center(position);
  g_free(position);
  const auto& pattern = current_selector_->get_filter_pattern();
  Text right = pattern ? Text("filter: \"" + *pattern + "\"") : std::nullopt;
  status_->set(std::nullopt, center, right, flip);
}

void GameBrowser::set_status_texts(const Text& left, const Text& center, const Text& right,
                                   bool flip) {
  status_->set(left, center, right, flip);
}

void GameBrowser::show_notice(const std::string& text, bool flip) {
  // Alone on the line, so no position or filter text is drawn over it; the next move replaces it.
  status_->set(text, std::nullopt, std::nullopt, flip);
}

// Call this after the list has its selection: on_selector_changed writes the status line too and
// would replace the message.
void GameBrowser::show_rom_folder_problem() {
  const auto& platform = navigation_.get_platform();
  if (!platform) return;
  if (auto problem = platform->get_rom_folder_problem()) show_notice(*problem, true);
}

// Rebuilds the list outside the games views from the stored state: game folder, filter and
// position. navigation_ must already name the platform or platform folder.
void GameBrowser::apply_platform_state() {
  auto state = Data::browser_state();
  navigation_.restore_game_folder(*state);
  change_selector();
  int index;
  if (as<PlatformFolderSelector>(current_selector_)) {
    index = navigation_.get_platform_folder_item_index();
  } else {
    if (navigation_.get_platform()) {
      navigation_.set_filter(state->get_current_platform_filter());
      if (const auto& filter = navigation_.get_filter()) current_selector_->filter(*filter);
      index = state->get_current_platform_item_index();
    } else {
      index = -1;
    }
  }
  int count = current_selector_->get_item_count();
  // The list may have shrunk since the index was stored: 57 in a list of 40 becomes 39, and -1
  // becomes 0. The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs
  // bounds in order.
  index = std::clamp(index, 0, std::max(count - 1, 0));
  // select_item can fail, for example when the filter hides the item; the list then picks a
  // selection itself.
  if (!current_selector_->select_item(index, true)) current_selector_->ensure_selection(true);
}

// Returns false, with the list untouched, when navigation_ finds no games view to restore; run
// then falls back to the platform lists. The force flag is handed on to restore_games.
bool GameBrowser::apply_all_games_state(bool force) {
  auto state = Data::browser_state();
  if (!navigation_.restore_games(*state, force)) return false;
  const auto& all_games = state->get_all_games();
  change_selector();
  if (const auto& filter = all_games->get_filter()) current_selector_->filter(*filter);
  int index = std::max(all_games->get_item_index(), 0);
  if (!current_selector_->select_item(index, true)) current_selector_->ensure_selection(true);
  return true;
}

void GameBrowser::choose_view() {
  using Data::GameBrowserViewType;
  // Outside the games views a fresh browser view stands for the current one. It is never the
  // object the chooser returns, hence the equals test below besides the pointer comparison.
  std::shared_ptr<View> current = navigation_.get_all_games_active() && navigation_.get_view()
                                      ? navigation_.get_view()
                                      : View::create(GameBrowserViewType::BROWSER);
  auto chooser = ViewChooser::create("view_chooser");
  auto chosen = chooser->run(current.get(), 128, 0);
  if (!chosen || chosen == current || chosen->equals(current.get())) return;

  switch (chosen->get_view_type()) {
    case GameBrowserViewType::BROWSER:
      if (navigation_.show_browser()) {
        // The list covered by the games view comes back as it was, with selection and filter, so
        // nothing is rebuilt. Without one, as when the browser started in a games view, the list
        // is made from the stored state.
        if (saved_selector_) {
          clear();
          replace_layer(SELECTOR_ID, saved_selector_);
          current_selector_ = saved_selector_;
          saved_selector_.reset();
          set_header(false);
          current_selector_->update(true);
        } else {
          apply_platform_state();
        }
      }
      break;
    case GameBrowserViewType::PLATFORM_FOLDER:
      navigation_.show_platform_folder(chosen->get_platform_folder());
      apply_platform_state();
      break;
    case GameBrowserViewType::FAVORITES:
    case GameBrowserViewType::ALL_GAMES:
      // Saved only when coming from a browser list. Between two games views the current list is
      // the games list itself, and saving it would lose the one to go back to.
      if (!navigation_.get_all_games_active()) saved_selector_ = current_selector_;
      if (all_games_selector_) {
        bool shown = navigation_.show_games(chosen);
        // The view changes before the list is drawn, so no list of the old view is built.
        all_games_selector_->change_view(chosen);
        // If a games view was on screen already, the same list object stays in place and needs
        // just a new header and a redraw. Otherwise the list must first be put in as the layer.
        if (!shown) {
          change_selector();
          current_selector_->update(true);
        } else {
          set_header(false);
          current_selector_->update(true);
        }
      } else {
        // The first games view goes through the stored state: it is written with position 0 and no
        // filter, then read back by the same path that run uses at start.
        Data::browser_state()->apply_all_games_state(true, 0, std::nullopt, chosen.get());
        apply_all_games_state(false);
      }
      break;
  }
}

void GameBrowser::choose_platform() {
  std::shared_ptr<::Platform> current = navigation_.get_platform();
  // In a games view the chooser opens on the platform of the selected game, not on the one left
  // behind in the browser.
  if (navigation_.get_all_games_active() && all_games_selector_) {
    if (auto game = all_games_selector_->selected_game())
      if (game->get_provider()) current = game->get_provider()->get_platform();
  }
  auto chooser = PlatformChooser::create("platform_chooser");
  auto chosen = chooser->run(current.get(), 128, 0);
  if (!chosen) return;
  // Asked before anything changes, so a cancelled folder choice leaves navigation and list as they
  // were.
  if (!ensure_platform_root_folder(chosen)) return;
  if (chosen == navigation_.get_platform() && !navigation_.get_all_games_active()) return;

  // The old platform's position is stored while navigation_ still names that platform. The saved
  // list belongs to it as well and is dropped, or going back to the browser view would show the
  // old platform's games.
  if (navigation_.get_platform() && navigation_.get_game_folder()) store_platform_position();
  saved_selector_.reset();
  navigation_.choose_platform(chosen);
  Data::browser_state()->set_current_platform(chosen->get_id());
  apply_platform_state();
  current_selector_->update(true);
  show_rom_folder_problem();
}

// True when the platform can be entered: it is not of type ROM, its folder exists, or a folder was
// chosen and saved. False means the caller must stay where it is; the status line then shows a
// save error or the folder problem, if there is one.
bool GameBrowser::ensure_platform_root_folder(const std::shared_ptr<::Platform>& platform) {
  if (platform->get_platform_type() != PlatformType::ROM) return true;
  if (const auto& root = platform->get_rom_folder_root()) {
    // A setting made only of spaces counts as unset. The directory test uses the path as stored,
    // since spaces can be part of a real name.
    std::string stripped = strip(*root);
    if (!stripped.empty() && g_file_test(root->c_str(), G_FILE_TEST_IS_DIR)) return true;
  }
  std::string title = format("Choose %s Rom Folder", platform->get_name().value_or(""));
  Text start = Data::preferences()->get_default_rom_path();
  Text chosen;
  // A prompt set from outside takes the place of the chooser layer and gets the same title and
  // start folder; no value from either means the user gave up.
  if (folder_prompt_) {
    chosen = folder_prompt_(title, start);
  } else {
    auto chooser = std::make_shared<Layers::Controls::FolderChooser>("rom_folder_chooser", title,
                                                                     std::nullopt);
    chosen = chooser->run(start.value_or(""));
  }
  if (!chosen) {
    // The chooser opened without a word: the line says why the platform was not entered.
    if (auto problem = platform->get_rom_folder_problem()) show_notice(*problem, true);
    return false;
  }

  platform->set_rom_folder_root(chosen);
  std::string error;
  // Saving can scan the new folder, which may take long, so each folder is named on the status
  // line as it is reached.
  auto scanned = [this, &platform](Folder& folder) {
    status_->set(std::string("Scanning"), platform->get_name(), folder.unique_name(), true);
  };
  if (!Data::platforms()->save_platform(platform, platform->get_id().value_or(""), &error,
                                        scanned)) {
    set_status_texts(error, std::nullopt, std::nullopt, true);
    return false;
  }
  status_->clear();
  return true;
}

void GameBrowser::enter_platform_folder(const std::shared_ptr<PlatformFolder>& folder) {
  navigation_.enter_platform_folder(folder);
  change_selector();
  current_selector_->ensure_selection(true);
}

// The folder check comes first, as it can fail. The filter is read after navigation has entered
// the platform, because that step takes the platform's stored state.
void GameBrowser::enter_platform(const std::shared_ptr<::Platform>& platform) {
  if (!ensure_platform_root_folder(platform)) return;
  navigation_.enter_platform(platform, *Data::browser_state());
  change_selector();
  if (const auto& filter = navigation_.get_filter()) current_selector_->filter(*filter);
  current_selector_->ensure_selection(true);
  show_rom_folder_problem();
}

void GameBrowser::enter_game_folder(const std::shared_ptr<Folder>& folder) {
  navigation_.enter_game_folder(folder);
  change_selector();
  if (const auto& filter = navigation_.get_filter()) current_selector_->filter(*filter);
  current_selector_->ensure_selection(true);
}

// One step up from a platform folder, a game folder or a platform. At the root of the folder tree
// and in a games view nothing happens.
void GameBrowser::go_back() {
  if (as<PlatformFolderSelector>(current_selector_)) {
    auto index = navigation_.leave_platform_folder();
    if (!index) return;
    change_selector();
    current_selector_->select_item(*index, true);
    return;
  }
  if (!as<GameFolderSelector>(current_selector_) || !navigation_.get_game_folder()) return;
  if (!navigation_.in_root_game_folder()) {
    // The name of the folder left is looked up in its parent, so the selection lands on the folder
    // the user came out of. The filter goes on before the selection, as in the other moves.
    std::string left = navigation_.leave_game_folder();
    change_selector();
    if (const auto& filter = navigation_.get_filter()) current_selector_->filter(*filter);
    current_selector_->select_item(navigation_.folder_position(left), true);
    return;
  }
  // Must come before leave_platform: afterwards navigation_ no longer names the platform, and its
  // index could not be stored.
  store_platform_position();
  auto platform = navigation_.leave_platform();
  change_selector();
  // The flat list can select the platform object itself. The folder list holds nodes, so there the
  // platform is found by its name.
  if (auto* platforms = as<PlatformSelector>(current_selector_))
    platforms->select_platform(*platform);
  else
    current_selector_->select_item_starting_with(platform->get_name().value_or(""), 0);
}

void GameBrowser::activate() {
  if (!current_selector_ || current_selector_->get_selected_index() == -1) return;
  // Tested before the casts, as the games list is none of the kinds they look for. The same order
  // is kept in show_context_menu.
  if (navigation_.get_all_games_active()) {
    if (auto game = all_games_selector_->selected_game()) run_game(game);
    return;
  }
  if (auto* folders = as<PlatformFolderSelector>(current_selector_)) {
    auto node = folders->selected_node();
    // A node is either a folder to open or a wrapper around a platform. A null node fails both
    // casts, and nothing happens.
    if (auto folder = std::dynamic_pointer_cast<PlatformFolder>(node))
      enter_platform_folder(folder);
    else if (auto platform_node = std::dynamic_pointer_cast<Data::Platforms::PlatformNode>(node))
      enter_platform(platform_node->get_platform());
    return;
  }
  if (auto* platforms = as<PlatformSelector>(current_selector_)) {
    if (auto platform = platforms->selected_platform()) enter_platform(platform);
    return;
  }
  if (auto* games = as<GameFolderSelector>(current_selector_)) {
    auto item = games->selected_item();
    if (auto folder = std::dynamic_pointer_cast<Folder>(item))
      enter_game_folder(folder);
    else if (auto game = std::dynamic_pointer_cast<Data::GameList::GameItem>(item))
      run_game(game);
  }
}

void GameBrowser::show_menu_overlay(const std::shared_ptr<Menus::Menu>& menu) {
  g_return_if_fail(menu != NULL);
  if (auto overlay = MenuOverlay::create(menu)) overlay->run();
}

void GameBrowser::show_platform_menu(const std::shared_ptr<::Platform>& platform,
                                     const std::shared_ptr<PlatformFolder>& folder) {
  if (!platform) return;
  if (auto menu = Menus::Concrete::PlatformMenu::create(platform, std::nullopt, folder))
    show_menu_overlay(menu);
}

void GameBrowser::show_game_menu(const std::shared_ptr<Data::GameList::GameItem>& game) {
  if (!game) return;
  if (auto menu = Menus::Concrete::GameMenu::create(game)) show_menu_overlay(menu);
}

void GameBrowser::show_context_menu() {
  if (!current_selector_) return;
  // With nothing selected, as in an empty game folder, the menu is that of the current platform.
  // Without a platform show_platform_menu returns at once.
  if (current_selector_->get_selected_index() == -1) {
    show_platform_menu(navigation_.get_platform(), nullptr);
    return;
  }
  if (navigation_.get_all_games_active()) {
    show_game_menu(all_games_selector_->selected_game());
    return;
  }
  if (auto* folders = as<PlatformFolderSelector>(current_selector_)) {
    auto node = folders->selected_node();
    if (auto folder = std::dynamic_pointer_cast<PlatformFolder>(node)) {
      if (auto menu = Menus::Concrete::PlatformFolderMenu::create(folder)) show_menu_overlay(menu);
    } else if (auto platform_node =
                   std::dynamic_pointer_cast<Data::Platforms::PlatformNode>(node)) {
      show_platform_menu(platform_node->get_platform(), folders->get_folder());
    }
    return;
  }
  if (auto* platforms = as<PlatformSelector>(current_selector_)) {
    show_platform_menu(platforms->selected_platform(), nullptr);
    return;
  }
  if (auto* games = as<GameFolderSelector>(current_selector_)) {
    auto item = games->selected_item();
    if (!item) {
      show_platform_menu(navigation_.get_platform(), nullptr);
    } else if (auto folder = std::dynamic_pointer_cast<Folder>(item)) {
      if (auto menu = Menus::Concrete::GameFolderMenu::create(folder)) show_menu_overlay(menu);
    } else if (auto game = std::dynamic_pointer_cast<Data::GameList::GameItem>(item)) {
      show_game_menu(game);
    }
  }
}

// Needs a current list; on_keydown_event checks that before it calls any action.
void GameBrowser::jump(char character) { jump_.select_in(*current_selector_, character); }

void GameBrowser::edit_filter() {
  InterfaceHelper& helper = InterfaceHelper::get();
  set_status_texts(std::nullopt, std::nullopt, std::nullopt, true);
  int16_t m = std::max(helper.get_monospaced_font_height(), look_.get_font_height());
  int16_t screen_height = static_cast<int16_t>(helper.get_screen_height());
  SurfacePtr label = look_.render_text_selected("filter: ");
  if (label) {
    // The label is set flush right against the entry field at x 600: a label 48 pixels wide starts
    // at 552. The larger of the two font heights is used, so that neither text runs off the
    // bottom.
    SDL_Rect dest{static_cast<Sint16>(600 - label->w), static_cast<Sint16>(screen_height - m - 5),
                  0, 0};
    blit_surface(label.get(), nullptr, dest);
  }
  auto entry = std::make_shared<Layers::Controls::TextEntry>(
      "selection_filter", 600, static_cast<int16_t>(screen_height - m - 10), 200,
      current_selector_->get_filter_pattern());
  std::string typed = strip(entry->run(128, 0));
  // Blank input means no filter, which is not the same as an empty pattern. If nothing changed,
  // the list is left alone and keeps its selection.
  Text pattern = typed.empty() ? std::nullopt : Text(typed);
  if (pattern == current_selector_->get_filter_pattern()) return;
  // navigation_ keeps the pattern as well, because entering or leaving a game folder makes a new
  // list, which is then filtered from there.
  navigation_.set_filter(pattern);
  if (pattern)
    current_selector_->filter(*pattern);
  else
    current_selector_->clear_filter();
}

void GameBrowser::on_keydown_event(const SDL_KeyboardEvent& event) {
  if (!current_selector_) return;
  // The key is turned into an action first, so the switch knows nothing of key codes. The typed
  // character is passed along for jumps.
  Action action = action_for_key(event.keysym.sym, event.keysym.mod, event.keysym.unicode);
  switch (action) {
    case Action::JUMP:
      jump(Lists::jump_character(event.keysym.unicode));
      break;
    case Action::ACTIVATE:
      activate();
      break;
    case Action::QUIT:
      signal_quit_event_loop().emit();
      break;
    case Action::CONTEXT_MENU:
      show_context_menu();
      break;
    case Action::MAIN_MENU:
      show_menu_overlay(Menus::Concrete::MainMenu::create());
      break;
    case Action::FILTER:
      edit_filter();
      break;
    case Action::PREVIOUS:
      current_selector_->select_previous();
      break;
    case Action::NEXT:
      current_selector_->select_next();
      break;
    case Action::NEXT_PAGE:
      current_selector_->select_next_page();
      break;
    case Action::PREVIOUS_PAGE:
      current_selector_->select_previous_page();
      break;
    case Action::FIRST:
      current_selector_->select_first();
      break;
    case Action::LAST:
      current_selector_->select_last();
      break;
    case Action::GO_BACK:
      go_back();
      break;
    case Action::CHOOSE_VIEW:
      choose_view();
      break;
    case Action::CHOOSE_PLATFORM:
      choose_platform();
      break;
    case Action::NONE:
      break;
  }
  if (drains_after(action)) drain_events();
}

void GameBrowser::run_game(const std::shared_ptr<Data::GameList::GameItem>& game) {
  g_return_if_fail(game != nullptr);
  set_status_texts(format("running '%s'...", game->unique_name()), std::nullopt, std::nullopt,
                   true);
  auto program = game->get_program();
  // Stays empty when the game has no program. An unset output option counts as false, so output is
  // shown only where the program's settings ask for it.
  std::optional<ProgramFacts> facts;
  if (program) {
    const auto& settings = program->get_default_settings();
    bool show_output = settings && settings->get_show_output().value_or(false);
    facts = ProgramFacts{program->get_name(), program->get_expected_exit_code(), show_output};
  }
  auto result = game->run();
  // Puts the list position back over the "running" text, before the outcome is presented, so that
  // a message about the launch is not overwritten. Without a result there is nothing more to tell.
  set_status(true);
  if (!result) return;
  // decide gets a test of whether a text fits the status line, so it can take the width into
  // account without knowing the layer. present then carries the outcome out, on presenter_ if one
  // is set.
  auto outcome = decide(*result, facts, game->unique_name(),
                        [this](const std::string& text) { return status_->text_will_fit(text); });
  ScreenPresenter screen(*this);
  present(outcome, *result, presenter_ ? *presenter_ : screen);
}

void GameBrowser::on_selector_changed(Selector& selector) {
  // A hidden list can still report changes, for example when it is rebuilt after a rescan. They
  // must not touch the header or status of the list on screen.
  if (&selector != current_selector_.get()) return;
  if (as<PlatformFolderSelector>(current_selector_))
    navigation_.set_platform_folder_item_index(selector.get_selected_index());
  // The header names the platform and folder of the selected game in a games view, so it changes
  // with each move. In the other lists it depends on the place alone.
  if (navigation_.get_all_games_active()) set_header(false);
  set_status(false);
}

void GameBrowser::on_selector_loading() {
  // Skipped while another layer is open, since this text is flipped to the screen at once.
  if (InterfaceHelper::get().peek_layer()) return;
  set_status_texts(std::string("Loading list..."), std::nullopt, std::nullopt, true);
}

void GameBrowser::on_selector_rebuilt(Selector& selector) {
  if (&selector != current_selector_.get()) return;
  set_header(false);
  // A rebuild can remove the selected item. The selection is settled without drawing, and the
  // update that follows draws list and header together.
  selector.ensure_selection(false);
  update(true);
}

void GameBrowser::on_colors_updated() {
  uint32_t rgb = look_.get_background_color_rgb();
  header_->set_rgb_color(rgb);
  status_->set_rgb_color(rgb);
  set_rgb_color(rgb);
}

// The order matters: add_bars computes the new selector_ypos_, which the loop below hands to the
// lists. The header text is set again because the bar is a new object.
void GameBrowser::on_font_updated() {
  clear();
  add_bars();
  set_header(false);
  // Every list the browser holds moves, not only the one shown.
  for (auto* selector : {current_selector_.get(), saved_selector_.get(),
                         static_cast<Selector*>(all_games_selector_.get())})
    if (selector) selector->set_ypos(selector_ypos_);
}

void GameBrowser::on_folder_scanned(Folder& folder) {
  if (InterfaceHelper::get().peek_layer()) return;
  auto platform = folder.get_provider() ? folder.get_provider()->get_platform() : nullptr;
  status_->set(std::string("Scanning"), platform ? platform->get_name() : std::nullopt,
               folder.unique_name(), true);
}

void GameBrowser::on_platform_rescanned(const std::shared_ptr<::Platform>& platform) {
  if (platform == navigation_.get_platform() && navigation_.get_game_folder()) {
    // A rescan can replace the folder objects, so navigation_ gives back the folder to show now
    // and the list is pointed at it. Under a games view that list is the saved one, which would
    // otherwise come back with the old folder.
    auto folder = navigation_.follow_rescan();
    if (navigation_.get_all_games_active()) {
      if (auto* games = as<GameFolderSelector>(saved_selector_)) games->set_folder(folder);
    } else if (auto* games = as<GameFolderSelector>(current_selector_)) {
      games->set_folder(folder);
    } else {
      change_selector();
      current_selector_->select_first();
    }
  } else if (navigation_.get_platform_folder() &&
             navigation_.get_platform_folder()->index_of_platform(platform.get()) >= 0) {
    if (navigation_.get_all_games_active()) {
      if (auto* folders = as<PlatformFolderSelector>(saved_selector_)) folders->rebuild();
    } else if (current_selector_) {
      // The position is kept by number across the rebuild, so the cursor stays on the same row if
      // that row still exists.
      int index = current_selector_->get_selected_index();
      current_selector_->rebuild();
      current_selector_->select_item(index, true);
    }
  }
  // Done for any platform, shown or not, because the games list may hold games from it. It is
  // redrawn only while it is on screen.
  if (all_games_selector_) {
    all_games_selector_->rebuild();
    if (navigation_.get_all_games_active()) current_selector_->update(true);
  }
}

void GameBrowser::on_platform_folders_changed() {
  // On the folder list the selection is a node; selected_platform() knows only the flat list.
  auto shown_platform = [this]() -> std::shared_ptr<::Platform> {
    if (auto* folders = as<PlatformFolderSelector>(current_selector_)) {
      auto node =
          std::dynamic_pointer_cast<Data::Platforms::PlatformNode>(folders->selected_node());
      return node ? node->get_platform() : nullptr;
    }
    if (auto* platforms = as<PlatformSelector>(current_selector_))
      return platforms->selected_platform();
    return nullptr;
  };
  // navigation_ first finds its place in the new folder tree, and its answer decides how much of
  // the screen must follow. FOLLOWED needs nothing more, while AT_ROOT goes on to the checks below
  // the switch.
  switch (navigation_.follow_platform_folders(Data::platforms()->get_platform_folder_data())) {
    case Navigation::Refolding::FOLLOWED:
      return;
    case Navigation::Refolding::SAME_FOLDER:
      if (as<PlatformFolderSelector>(current_selector_)) {
        current_selector_->rebuild();
        return;
      }
      // The folder is the same but another kind of list is shown, so a rebuild in place is not
      // enough and the list is made anew, as for LEFT.
      [[fallthrough]];
    case Navigation::Refolding::LEFT:
      change_selector();
      current_selector_->ensure_selection(true);
      return;
    case Navigation::Refolding::AT_ROOT:
      break;
  }
  auto* folders = as<PlatformFolderSelector>(current_selector_);
  // A folder list without a folder of its own is the root list. At the root, the tree is shown as
  // folders or as a flat list of platforms, depending on whether it has folders.
  bool root_folders = folders && !folders->get_folder();
  bool flat = !folders && as<PlatformSelector>(current_selector_);
  bool tree_has_folders = navigation_.tree_has_folders();
  if (!tree_has_folders && root_folders) {
    // Read before change_selector, which replaces the list the answer comes from. The platform
    // selected among the folders is then selected in the flat list too.
    auto previous = shown_platform();
    change_selector();
    if (previous) as<PlatformSelector>(current_selector_)->select_platform(*previous);
    current_selector_->ensure_selection(true);
  } else if (!tree_has_folders && flat) {
    // The tree still has no folders, so the flat list remains the right kind and only its rows are
    // made again.
    current_selector_->rebuild();
  } else if (tree_has_folders && folders) {
    current_selector_->rebuild();
  } else if (tree_has_folders && flat) {
    auto previous = shown_platform();
    change_selector();
    if (previous) as<PlatformSelector>(current_selector_)->select_platform(*previous);
    current_selector_->ensure_selection(true);
  } else {
    change_selector();
    current_selector_->select_first();
  }
}

}  // namespace Browser
