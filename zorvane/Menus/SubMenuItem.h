#pragma once

#include <sigc++/signal.h>

#include <memory>

#include "libquillory/Type.h"

namespace Menus {

class Menu;

// An item that owns a menu. Implementers derive from MenuItem too (the type system takes only
// interfaces as prerequisites, so C++ carries that rule) and re-emit their menu's
// "cancelled", "saved" and "finished".
class SubMenuItem {
 public:
  virtual ~SubMenuItem() = default;
  SubMenuItem(const SubMenuItem&) = delete;
  SubMenuItem& operator=(const SubMenuItem&) = delete;

  static Quillory::Type static_type();

  virtual std::shared_ptr<Menu> get_menu() const = 0;

  sigc::signal<void()>& signal_cancelled() { return signal_cancelled_; }
  sigc::signal<void()>& signal_saved() { return signal_saved_; }
  sigc::signal<void()>& signal_finished() { return signal_finished_; }

 protected:
  SubMenuItem() = default;

 private:
  sigc::signal<void()> signal_cancelled_;
  sigc::signal<void()> signal_saved_;
  sigc::signal<void()> signal_finished_;
};

}  // namespace Menus
