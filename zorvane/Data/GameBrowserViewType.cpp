/*
 * Registers the four view types and their text nicks as one enum type, built on the first call and
 * reused afterwards; the unnamed argument only selects the overload.
 */
#include "Data/GameBrowserViewType.h"

#include "libquillory/ClassBuilder.h"

namespace Data {

Quillory::Type quillory_type(GameBrowserViewType) {
  static const Quillory::Type type =
      Quillory::EnumBuilder<GameBrowserViewType>("DataGameBrowserViewType")
          .value(GameBrowserViewType::BROWSER, "browser")
          .value(GameBrowserViewType::FAVORITES, "favorites")
          .value(GameBrowserViewType::ALL_GAMES, "all-games")
          .value(GameBrowserViewType::PLATFORM_FOLDER, "platform-folder")
          .build();
  return type;
}

}  // namespace Data
