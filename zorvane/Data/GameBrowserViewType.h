#pragma once

#include <string>

#include "libquillory/Type.h"

namespace Data {

// The views of the game browser; the all-games state stores it by its nick.
enum class GameBrowserViewType {
  BROWSER = 0,
  FAVORITES = 1,
  ALL_GAMES = 2,
  PLATFORM_FOLDER = 3,
};

// "DataGameBrowserViewType", nicks "browser", "favorites", "all-games", "platform-folder".
Quillory::Type quillory_type(GameBrowserViewType);

}  // namespace Data
