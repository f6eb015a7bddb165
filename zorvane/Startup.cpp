/*
 * Takes the program from an unseeded working directory to a clean exit. run seeds the local files,
 * brings up SDL and the banner, lends an InterfaceHelper to the browser, then closes the
 * libraries, prunes the game list cache and releases the data model. The data model is reached
 * through the function objects in Settings, which default_settings fills with the real ones.
 * Failures the program cannot go on from end it through g_error, which aborts; failed copies and
 * failed pruning are only logged at debug level.
 */
#include "Startup.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <giomm/file.h>
#include <giomm/init.h>
#include <glib.h>
#include <glibmm/miscutils.h>

#include <algorithm>

#include "Browser/GameBrowser.h"
#include "Browser/GameBrowserUI.h"
#include "Data/GameList/GameFolderCacheWriter.h"
#include "Data/Launcher.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Provider.h"
#include "Editors/EditorRegistry.h"
#include "EventHandler.h"
#include "Keys/KeyTable.h"
#include "Layers/ScreenLayer.h"
#include "SdlHandles.h"
#include "Spawning.h"
#include "StartupBanner.h"
#include "Data/Utility.h"
#include "libquillory/DataInterface.h"

namespace {

// Until the game browser exists: the banner stays on screen until Escape or a window close.
class EmptyScreen : public Layers::ScreenLayer, public EventHandler {
 public:
  EmptyScreen() : Layers::ScreenLayer("empty_screen", 0) {}

  // Overridden to draw nothing, so the pixels left by show_banner are not wiped.
  void clear() override {}
  void on_keydown_event(const SDL_KeyboardEvent& event) override {
    // The browser's quit key, whatever the modifiers held.
    if (Keys::browser_action(event.keysym.sym, KMOD_NONE) == Keys::BrowserAction::QUIT)
      signal_quit_event_loop().emit();
  }
};

// The layer is on the helper's stack only while its events are processed; the quit signal it emits
// on the quit key is what ends that loop.
void run_empty_screen(InterfaceHelper& helper) {
  auto screen = std::make_shared<EmptyScreen>();
  helper.push_screen_layer(screen, false);
  screen->process_events();
  helper.pop_screen_layer();
}

// Paths are relative, "fonts" becoming "./fonts", so the working directory must stay the
// configuration folder for the whole run.
std::string local_path(const std::string& name) { return Glib::build_filename(".", name); }

// Draws the product name and the picture straight onto the screen surface, each optional: a font
// or image that fails to load is skipped. The screen is flipped once, after both have been drawn.
void show_banner(SDL_Surface* screen, const std::string& font_path) {
  bool font_opened = false;
  {
    // The inner scope closes the font and frees the rendered text as soon as it is copied to the
    // screen.
    FontPtr font(TTF_OpenFont(font_path.c_str(), 20));
    if (font) {
      font_opened = true;
      SDL_Color white{255, 255, 255, 0};
      SurfacePtr text(TTF_RenderText_Solid(font.get(), Startup::PRODUCT_NAME, white));
      if (text) {
        SDL_Rect dest{50, 50, 0, 0};
        SDL_BlitSurface(text.get(), nullptr, screen, &dest);
      }
    }
  }
  if (IMG_Init(0) == -1) g_error("main:55: Error initializing SDL_image: %s", SDL_GetError());
  SurfacePtr banner(IMG_ReadXPMFromArray(StartupBanner::xpm()));
  if (banner) {
    // Aligns the picture with the bottom edge: on a 480-line screen a 97-line banner starts at y =
    // 383.
    SDL_Rect dest{0, static_cast<Sint16>(screen->h - banner->h), 0, 0};
    SDL_BlitSurface(banner.get(), nullptr, screen, &dest);
    SDL_Flip(screen);
  } else if (font_opened) {
    SDL_Flip(screen);
  }
}

// Every platform's id, or nullopt when a file of the Platform folder did not load (the provider
// warned about it): its cache must survive the unreadable file.
std::optional<std::vector<std::string>> read_platform_ids() {
  std::vector<std::string> ids;
  for (const auto& platform : Data::platforms()->get_all_platforms().to_vector())
    if (platform && platform->get_id()) ids.push_back(*platform->get_id());
  std::string folder = local_path("Platform");
  // No Platform folder means no file can have failed to load, so the ids gathered so far count as
  // complete. A folder that exists but cannot be opened gives nullopt instead.
  if (!g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) return ids;
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) return std::nullopt;
  // Each visible file name must equal a loaded id. With ids "a" and "b" and files "a", "b" and
  // "c", the file "c" did not load and the answer is nullopt.
  bool complete = true;
  while (const char* name = g_dir_read_name(dir))
    if (name[0] != '.' && std::find(ids.begin(), ids.end(), name) == ids.end()) complete = false;
  g_dir_close(dir);
  if (!complete) return std::nullopt;
  return ids;
}

}  // namespace

Startup::Settings Startup::default_settings() {
  Settings settings;
  settings.data.save_preferences = [] { Data::save_preferences(); };
  settings.data.appearance = [] { return Data::preferences()->get_appearance(); };
  settings.data.platform_ids = [] { return read_platform_ids(); };
  settings.data.defer_cache_writes = [](InterfaceHelper* helper) {
    using Writer = Data::GameList::GameFolderCacheWriter;
    // The scheduler is removed before write_all, so the waiting files are written now and nothing
    // is queued on the helper any more.
    if (helper == nullptr) {
      Writer::set_scheduler(nullptr);
      Writer::get().write_all();
      return;
    }
    // Each idle pass runs one step, and the function disconnects itself by name once a step
    // returns false. The lambdas hold a raw helper pointer, so the null call must come before the
    // helper is destroyed.
    Writer::set_scheduler([helper](Writer::Step step) {
      helper->connect_idle_function(CACHE_WRITES_IDLE_NAME, [helper, step] {
        if (!step()) helper->disconnect_idle_function(CACHE_WRITES_IDLE_NAME);
      });
    });
  };
  settings.data.shutdown = [] { Data::Provider::shutdown(); };
  settings.run_browser = [](InterfaceHelper&) { Browser::GameBrowser::create()->run(); };
  return settings;
}

uint32_t Startup::video_flags(int current_width, int current_height, bool& fullscreen) {
  // A display of exactly 800x480 gets full-screen; 1920x1080, or the 0x0 that run passes when SDL
  // gives no video info, gets a frameless window.
  fullscreen = current_width == SCREEN_WIDTH && current_height == SCREEN_HEIGHT;
  return fullscreen ? (SDL_FULLSCREEN | SDL_NOFRAME) : SDL_NOFRAME;
}

void Startup::ensure_appdata_folder(const std::string& install_dir, const std::string& foldername,
                                    bool copy_files) {
  std::string local = local_path(foldername);
  // An existing folder is left as it is, even when empty, so local changes and deletions survive
  // the next start.
  if (g_file_test(local.c_str(), G_FILE_TEST_IS_DIR)) return;
  if (g_file_test(local.c_str(), G_FILE_TEST_EXISTS))
    g_error("main:96: Local config directory '%s' exists but is not a directory.", local.c_str());
  std::string source_path = Glib::build_filename(install_dir, foldername);
  // With no folder to seed from, the local one is not created either.
  if (!g_file_test(source_path.c_str(), G_FILE_TEST_IS_DIR)) return;

  auto local_dir = Gio::File::create_for_path(local);
  try {
    if (!local_dir->make_directory_with_parents())
      g_error("main:106: Local config directory '%s' could not be created.", local.c_str());
  } catch (const Glib::Error& error) {
    g_error("main:108: Error creating local config directory '%s': %s", local.c_str(),
            error.what());
  }
  if (!copy_files) return;

  auto source = Gio::File::create_for_path(source_path);
  try {
    std::vector<std::string> names;
    auto entries = source->enumerate_children("standard::name");
    while (auto info = entries->next_file()) names.push_back(info->get_name());
    entries->close();
    // Directory order differs between file systems; the seeded set must not.
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
      source->get_child(name)->copy(local_dir->get_child(name),
                                    Gio::File::CopyFlags::NOFOLLOW_SYMLINKS);
  } catch (const Glib::Error& error) {
    // Seeding is best effort: the first error ends the loop, files copied before it stay, and
    // start-up goes on. Failing to create the folder itself is fatal above.
    g_debug("main:127: Error while populating local config directory '%s': %s", local.c_str(),
            error.what());
  }
}

bool Startup::ensure_appdata_file(const std::string& install_dir, const std::string& filename) {
  std::string local = local_path(filename);
  if (g_file_test(local.c_str(), G_FILE_TEST_IS_REGULAR)) return true;
  if (g_file_test(local.c_str(), G_FILE_TEST_EXISTS))
    g_error("main:135: Local config file '%s' exists but is not a regular file.", local.c_str());
  std::string source_path = Glib::build_filename(install_dir, filename);
  // False here or after a failed copy tells the caller that it has to supply the content some
  // other way.
  if (!g_file_test(source_path.c_str(), G_FILE_TEST_IS_REGULAR)) return false;
  try {
    Gio::File::create_for_path(source_path)
        ->copy(Gio::File::create_for_path(local), Gio::File::CopyFlags::NOFOLLOW_SYMLINKS);
    return true;
  } catch (const Glib::Error& error) {
    g_debug("main:151: Error while populating local config file '%s': %s", local.c_str(),
            error.what());
    return false;
  }
}

void Startup::seed_configuration(const Settings& settings) {
  if (g_file_test(".", G_FILE_TEST_EXISTS) && !g_file_test(".", G_FILE_TEST_IS_DIR))
    g_error("main:77: Local config directory '%s' exists but is not a directory.", ".");
  // Saves of the files at the top (the browser state, the platform folders) that were cut off;
  // the type folders' are cleared when they are listed.
  Quillory::DataInterface::remove_save_leftovers(".");
  // Fonts get only an empty local folder; the installed files are not copied into it.
  ensure_appdata_folder(settings.install_dir, "fonts", false);
  ensure_appdata_folder(settings.install_dir, "Platform", true);
  ensure_appdata_folder(settings.install_dir, "Program", true);
  ensure_appdata_file(settings.install_dir, "native_platform");
  ensure_appdata_file(settings.install_dir, "platform_folders");
  // Preferences are the one file with a fallback: when none is there and none can be copied, the
  // data model writes its defaults.
  if (!ensure_appdata_file(settings.install_dir, "preferences") && settings.data.save_preferences)
    settings.data.save_preferences();
}

void Startup::prune_game_list_cache(const std::optional<std::vector<std::string>>& platform_ids) {
  std::string path = local_path(GAME_LIST_CACHE);
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return;
  if (!platform_ids) {
    g_debug("main: Not every platform could be read; the game list cache is kept.");
    return;
  }
  // Stale folders are collected first and deleted after the enumeration is closed, so the listing
  // never runs over a changing folder. With the single id "a" and entries "a", "b", ".c" and a
  // plain file "d", only "b" is deleted.
  auto cache = Gio::File::create_for_path(path);
  try {
    std::vector<std::string> stale;
    auto entries =
        cache->enumerate_children("standard::*", Gio::FileQueryInfoFlags::NOFOLLOW_SYMLINKS);
    while (auto info = entries->next_file()) {
      std::string name = info->get_name();
      if (name.empty() || name[0] == '.') continue;
      // Links are not followed, so a link to a folder reports its own type and is kept.
      if (info->get_file_type() != Gio::FileType::DIRECTORY) continue;
      if (std::find(platform_ids->begin(), platform_ids->end(), name) != platform_ids->end())
        continue;
      stale.push_back(name);
    }
    entries->close();
    std::sort(stale.begin(), stale.end());
    for (const auto& name : stale) Utility::remove_directory_recursive(cache->get_child(name));
  } catch (const Glib::Error& error) {
    // An error ends the pruning with the remaining stale folders still in place; the program still
    // exits normally.
    g_debug("main:179: Error while cleaning up gamelist cache folder: %s", error.what());
  }
}

int Startup::run(const Settings& settings) {
  // giomm has to be initialised before seeding, which copies files through its wrappers.
  Gio::init();
  seed_configuration(settings);
  // Games chosen in the data model start through the real launcher unless a test installed its own.
  if (!Data::Launcher::get()) Data::Launcher::set(&Spawning::get_launcher());
  // Every menu finds its object's editor through the registry.
  Editors::register_editors();

  if (SDL_Init(SDL_INIT_VIDEO) == -1)
    g_error("main:27: Error initializing SDL: %s", SDL_GetError());
  if (SDL_EnableKeyRepeat(500, 30) == -1)
    g_error("main:29: Error enabling key repeat: %s", SDL_GetError());
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  bool fullscreen = false;
  uint32_t flags = video_flags(info ? info->current_w : 0, info ? info->current_h : 0, fullscreen);
  SDL_Surface* screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, flags);
  if (!screen)
    g_error("main:42: Error setting video mode %d:%d:%d: %s", SCREEN_WIDTH, SCREEN_HEIGHT,
            SCREEN_DEPTH, SDL_GetError());
  // SDL_ttf must be up before show_banner opens the system font.
  if (TTF_Init() == -1) g_error("main:45: Error initializing SDL_ttf: %s", TTF_GetError());
  show_banner(screen, settings.system_font);
  SDL_ShowCursor(SDL_DISABLE);
  if (fullscreen) SDL_WM_ToggleFullScreen(screen);
  SDL_WM_SetCaption(PRODUCT_NAME, "");

  {
    // The helper lives only in this block, so everything that holds a pointer to it has to let go
    // before the closing brace.
    InterfaceHelper helper(screen, {settings.install_dir, settings.system_font,
                                    Browser::GameBrowserUI::source(settings.data.appearance)});
    if (settings.data.defer_cache_writes) settings.data.defer_cache_writes(&helper);
    if (settings.on_interface_ready) settings.on_interface_ready(helper);
    if (settings.run_browser)
      settings.run_browser(helper);
    else
      run_empty_screen(helper);
    // Called while the helper still exists, because the scheduler installed above points to it.
    if (settings.data.defer_cache_writes) settings.data.defer_cache_writes(nullptr);
    // The helper's fonts and surfaces go before SDL does.
  }
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();

  // Runs after the waiting cache files are written and before the data model is shut down, since
  // the default platform_ids still reads the platforms. With no such service, nullopt keeps the
  // whole cache.
  prune_game_list_cache(settings.data.platform_ids ? settings.data.platform_ids()
                                                   : std::optional<std::vector<std::string>>());
  if (settings.data.shutdown) settings.data.shutdown();
  return 0;
}
