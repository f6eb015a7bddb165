#pragma once

#include <memory>

namespace Data {

class GameBrowserAppearance;

// The running game browser's look as the data model reaches it: the preferences hand it a new
// appearance when they are saved. The application core installs it; tests install a recording one.
class BrowserLook {
 public:
  virtual ~BrowserLook() = default;

  // Takes font and colours from appearance (what it lacks from fallback, else the defaults).
  virtual void set_appearance(const std::shared_ptr<GameBrowserAppearance>& appearance,
                              const std::shared_ptr<GameBrowserAppearance>& fallback) = 0;

  // The installed look, or null while no browser runs. Not owned.
  static BrowserLook* get() { return instance(); }
  static void set(BrowserLook* look) { instance() = look; }

 private:
  static BrowserLook*& instance() {
    static BrowserLook* look = nullptr;
    return look;
  }
};

}  // namespace Data
