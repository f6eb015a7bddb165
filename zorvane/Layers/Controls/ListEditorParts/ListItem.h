#pragma once

#include <sigc++/signal.h>

#include <utility>

#include "Layers/Controls/ListEditorParts/ListItemBase.h"

namespace Layers::Controls::ListEditorParts {

// One entry of a list editor: its own copy of a value, and the name it is shown by.
template <class G>
class ListItem : public ListItemBase {
 public:
  const G& get_value() const { return value_; }
  const G& get_unowned_value() const { return value_; }
  void set_value(G value) {
    value_ = std::move(value);
    on_value_set();
    signal_value_changed_.emit();
  }

  sigc::signal<void()>& signal_value_changed() { return signal_value_changed_; }

 protected:
  explicit ListItem(G value) : value_(std::move(value)) {}

  virtual void on_value_set() {}

 private:
  G value_;
  sigc::signal<void()> signal_value_changed_;
};

}  // namespace Layers::Controls::ListEditorParts
