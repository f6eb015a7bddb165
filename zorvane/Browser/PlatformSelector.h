#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Browser/Selector.h"

class Platform;

namespace Browser {

// Every platform, native and ROM, in one flat list sorted by name. Each name ends with "/", so
// every platform is folder-like: a filter keeps them all and a letter jump finds none.
class PlatformSelector : public Selector {
 public:
  // Loads the list at once; ui may be null (the shared look).
  PlatformSelector(std::string id, int16_t xpos, int16_t ypos,
                   std::shared_ptr<GameBrowserUI> ui = nullptr);
  static std::shared_ptr<PlatformSelector> create(std::string id, int16_t xpos, int16_t ypos,
                                                  std::shared_ptr<GameBrowserUI> ui = nullptr);

  void rebuild_items(int previous) override;
  int get_itemcount() override;
  std::string get_item_name(int index) override;
  std::string get_item_full_name(int index) override { return get_item_name(index); }

  // Selects the first item that is this very platform object (flipping); false when none is.
  virtual bool select_platform(const Platform& platform);
  // Null when nothing is selected.
  std::shared_ptr<Platform> selected_platform();

 protected:
  struct Unloaded {};
  // The selector alone: a subclass sets its own state and then loads its own list.
  PlatformSelector(Unloaded, std::string id, int16_t xpos, int16_t ypos,
                   std::shared_ptr<GameBrowserUI> ui);

 private:
  std::vector<std::shared_ptr<Platform>> platforms_;
};

}  // namespace Browser
