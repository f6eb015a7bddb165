#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Menus/ContainerKinds.h"
#include "Menus/MenuItem.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ReadOnlyList.h"
#include "libquillory/TypedEnumerable.h"

namespace Layers {
class Layer;
}

namespace Menus {

namespace Fields {
class MenuItemField;
}

// A list of items, itself an item so that menus nest. It fills its items lazily, indexes its
// fields by id, forwards their errors and messages, and runs the save / cancel protocol that the
// menu screens drive.
class Menu : public MenuItem {
 public:
  using Predicate = std::function<bool(Menu&)>;
  using ItemList = Quillory::Gee::ArrayList<std::shared_ptr<MenuItem>>;
  using ItemView = Quillory::Gee::ReadOnlyList<std::shared_ptr<MenuItem>>;
  using FieldSequence = Quillory::TypedEnumerable<std::shared_ptr<Fields::MenuItemField>>;

  explicit Menu(std::string name, std::optional<std::string> help = std::nullopt,
                Predicate save_predicate = {}, Predicate cancel_predicate = {});
  ~Menu() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Never set by anything; kept for the object interface.
  std::shared_ptr<Menu> get_parent() const { return nullptr; }
  // The title, else the name.
  std::string get_title() const;
  void set_title(std::optional<std::string> title);

  void ensure_items();
  // A view of the items, populating them first.
  std::shared_ptr<ItemView> get_items();
  // Drops the items only; the next access populates them again.
  void clear_items();
  // Appends after the populated items.
  void add_item(const std::shared_ptr<MenuItem>& item);
  // The items that are fields, in item order.
  FieldSequence fields();
  std::shared_ptr<Fields::MenuItemField> get_field(const std::string& id) const;

  // Validates every field (each reports its own error), then the menu itself.
  bool validate();
  bool save();
  bool cancel();
  void refresh(unsigned index);

  // Built on first request; a null result is asked for again next time.
  std::shared_ptr<Layers::Layer> get_additional_menu_browser_layer();

  bool is_menu_item() const override { return true; }

  virtual bool do_validation() { return true; }
  virtual bool do_cancel() { return true; }
  virtual bool do_save() { return true; }
  virtual void do_refresh(unsigned /*index*/) {}
  virtual void populate_items(ItemList& /*items*/) {}
  virtual std::shared_ptr<Layers::Layer> build_additional_menu_browser_layer() { return nullptr; }

  sigc::signal<void(const std::string&)>& signal_message() { return signal_message_; }
  sigc::signal<void(const std::string&)>& signal_error() { return signal_error_; }
  sigc::signal<void(const std::shared_ptr<Fields::MenuItemField>&, int, const std::string&)>&
  signal_field_error() {
    return signal_field_error_;
  }
  sigc::signal<void()>& signal_clear_error() { return signal_clear_error_; }
  sigc::signal<void()>& signal_cancelled() { return signal_cancelled_; }
  sigc::signal<void()>& signal_saved() { return signal_saved_; }
  sigc::signal<void(unsigned)>& signal_refreshed() { return signal_refreshed_; }
  sigc::signal<void()>& signal_finished() { return signal_finished_; }

 private:
  void index_field(const std::shared_ptr<Fields::MenuItemField>& field, int position);
  void report_field_error(const std::string& text, Fields::MenuItemField* field);
  void forward_message(const std::string& text);
  void forward_clear_error();

  std::optional<std::string> title_;
  std::shared_ptr<ItemList> items_;
  // Kept across clear_items; updated, never emptied.
  std::unordered_map<std::string, std::shared_ptr<Fields::MenuItemField>> fields_by_id_;
  std::unordered_map<std::string, int> field_positions_by_id_;
  Predicate save_predicate_;
  Predicate cancel_predicate_;
  std::shared_ptr<Layers::Layer> additional_layer_;

  sigc::signal<void(const std::string&)> signal_message_;
  sigc::signal<void(const std::string&)> signal_error_;
  sigc::signal<void(const std::shared_ptr<Fields::MenuItemField>&, int, const std::string&)>
      signal_field_error_;
  sigc::signal<void()> signal_clear_error_;
  sigc::signal<void()> signal_cancelled_;
  sigc::signal<void()> signal_saved_;
  sigc::signal<void(unsigned)> signal_refreshed_;
  sigc::signal<void()> signal_finished_;
};

}  // namespace Menus
