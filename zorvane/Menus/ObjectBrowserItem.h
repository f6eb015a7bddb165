#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <optional>
#include <string>

#include "Menus/MenuItem.h"
#include "libquillory/Object.h"

namespace Menus {

// A row that edits an object in its own object menu when activated and reports the outcome.
class ObjectBrowserItem : public MenuItem {
 public:
  ObjectBrowserItem(std::string name, std::optional<std::string> help,
                    std::shared_ptr<Quillory::Object> object);
  ~ObjectBrowserItem() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Quillory::Object>& get_object() const { return object_; }
  void set_object(std::shared_ptr<Quillory::Object> object);
  bool get_was_saved() const { return was_saved_; }

  // Edits the object titled with the item's name; then "saved" or "cancelled", then "finished".
  void activate(MenuSelector& selector) override;
  bool is_menu_item() const override { return true; }

  sigc::signal<void()>& signal_cancelled() { return signal_cancelled_; }
  sigc::signal<void()>& signal_saved() { return signal_saved_; }
  sigc::signal<void()>& signal_finished() { return signal_finished_; }

 private:
  std::shared_ptr<Quillory::Object> object_;
  bool was_saved_ = false;
  sigc::signal<void()> signal_cancelled_;
  sigc::signal<void()> signal_saved_;
  sigc::signal<void()> signal_finished_;
};

}  // namespace Menus
