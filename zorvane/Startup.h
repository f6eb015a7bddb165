#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DevicePaths.h"
#include "InterfaceHelper.h"

namespace Data {
class GameBrowserAppearance;
}

// The program from start to end: seeding the configuration folder (the working directory) from
// the install folder, SDL and the start-up banner, the interface helper, the browser's run, and
// the shut-down in order.
class Startup {
 public:
  // What start-up needs of the data model.
  struct DataServices {
    // Writes the default preferences (no preferences could be seeded).
    std::function<void()> save_preferences;
    // The preferences' browser appearance.
    std::function<std::shared_ptr<Data::GameBrowserAppearance>()> appearance;
    // Every platform's id; nullopt when the platforms could not all be read, which keeps the
    // whole game-list cache.
    std::function<std::optional<std::vector<std::string>>()> platform_ids;
    // With the helper: lets scans leave their game-list cache files to its idle time. With null
    // (once the browser has ended): every file is written at once again, the waiting ones first.
    std::function<void(InterfaceHelper*)> defer_cache_writes;
    // Releases the data provider; runs last.
    std::function<void()> shutdown;
  };

  struct Settings {
    std::string install_dir = ZORVANE_INSTALL_DIR;
    std::string system_font = ZORVANE_SYSTEM_FONT;
    DataServices data;
    // Called once the interface helper exists, before the browser runs.
    std::function<void(InterfaceHelper&)> on_interface_ready;
    // Runs the browser until it ends; null runs the empty screen that Escape or a window
    // close ends.
    std::function<void(InterfaceHelper&)> run_browser;
  };

  static constexpr int SCREEN_WIDTH = 800;
  static constexpr int SCREEN_HEIGHT = 480;
  static constexpr int SCREEN_DEPTH = 32;
  static constexpr const char* PRODUCT_NAME = "Zorvane";
  static constexpr const char* GAME_LIST_CACHE = "GameListCache";
  // The idle function that writes waiting game-list cache files.
  static constexpr const char* CACHE_WRITES_IDLE_NAME = "game_list_cache_writes";

  Startup() = delete;

  // The program's settings: the device paths and the data model.
  static Settings default_settings();
  // The whole program; the exit status is always 0 (failures stop it with a logged error).
  static int run(const Settings& settings);

  static void seed_configuration(const Settings& settings);
  static void ensure_appdata_folder(const std::string& install_dir, const std::string& foldername,
                                    bool copy_files);
  // True when the local file is a regular file at the end.
  static bool ensure_appdata_file(const std::string& install_dir, const std::string& filename);
  // Deletes every folder of GameListCache that is neither hidden nor a platform's.
  static void prune_game_list_cache(const std::optional<std::vector<std::string>>& platform_ids);
  // The video mode flags for the display's size; fullscreen tells whether to toggle full-screen
  // once after the banner.
  static uint32_t video_flags(int current_width, int current_height, bool& fullscreen);
};
