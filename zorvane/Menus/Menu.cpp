/*
 * Holds the rows of a menu and carries out its validation, saving and cancelling. Rows are created
 * on first access through populate_items, and every field among them is then entered in two maps
 * by id and has its signals connected to the menu. Field errors come back through those
 * connections and go out again with the field's position. Subclasses supply the work through the
 * do_ methods, while the public methods fix the order of checks and signals.
 */
#include "Menus/Menu.h"

#include <sigc++/adaptors/bind.h>

#include "Layers/Layer.h"
#include "Menus/Fields/MenuItemField.h"
#include "libquillory/ClassBuilder.h"

namespace Menus {

Menu::Menu(std::string name, std::optional<std::string> help, Predicate save_predicate,
           Predicate cancel_predicate)
    : MenuItem(std::move(name), std::move(help)),
      save_predicate_(std::move(save_predicate)),
      cancel_predicate_(std::move(cancel_predicate)) {}

Menu::~Menu() = default;

Quillory::Type Menu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Menu, MenuItem>("MenusMenu")
          .property("parent", &Menu::get_parent)
          .property("title", &Menu::get_title,
                    [](Menu& menu, std::string title) { menu.set_title(std::move(title)); })
          .property(
              "items",
              [](const Menu& menu) {
                // Reading the property may populate the menu, which a const menu cannot do, hence
                // the const_cast.
                return std::static_pointer_cast<Quillory::Gee::List<std::shared_ptr<MenuItem>>>(
                    const_cast<Menu&>(menu).get_items());
              })
          .build();
  return type;
}

std::string Menu::get_title() const { return title_ ? *title_ : get_name(); }

void Menu::set_title(std::optional<std::string> title) {
  title_ = std::move(title);
  notify("title");
}

void Menu::ensure_items() {
  if (items_) return;
  // The list is set before populate_items runs, so a call back into ensure_items from there
  // returns at once instead of recursing.
  items_ = std::make_shared<ItemList>();
  populate_items(*items_);
  // populate_items adds straight to the list and so bypasses add_item; its fields are indexed here
  // afterwards.
  for (int i = 0; i < items_->size(); ++i) {
    if (auto field = std::dynamic_pointer_cast<Fields::MenuItemField>(items_->get(i))) {
      index_field(field, i);
    }
  }
}

std::shared_ptr<Menu::ItemView> Menu::get_items() {
  ensure_items();
  return items_->read_only_view();
}

void Menu::clear_items() { items_.reset(); }

void Menu::add_item(const std::shared_ptr<MenuItem>& item) {
  if (!item) {
    g_critical("Menu::add_item: assertion 'item != NULL' failed");
    return;
  }
  ensure_items();
  if (auto field = std::dynamic_pointer_cast<Fields::MenuItemField>(item)) {
    // The size before the append is the position the item will get: with three rows present, the
    // new field is at 3.
    index_field(field, items_->size());
  }
  items_->add(item);
}

Menu::FieldSequence Menu::fields() {
  using ItemSequence = Quillory::TypedEnumerable<std::shared_ptr<MenuItem>>;
  return ItemSequence(
             std::static_pointer_cast<Quillory::Gee::Collection<std::shared_ptr<MenuItem>>>(
                 get_items()))
      .of_type<std::shared_ptr<Fields::MenuItemField>>();
}

// Does not populate the menu, so before the first access to the items it finds nothing.
std::shared_ptr<Fields::MenuItemField> Menu::get_field(const std::string& id) const {
  auto it = fields_by_id_.find(id);
  return it == fields_by_id_.end() ? nullptr : it->second;
}

// Goes on after a failure so that each field can report its error. do_validation runs only when
// all fields passed and may therefore rely on valid fields.
bool Menu::validate() {
  bool valid = true;
  for (const auto& field : fields()) {
    if (!field->validate()) valid = false;
  }
  return valid && do_validation();
}

// The predicate can veto before anything is validated. A failure at any step returns false without
// a signal; success emits saved before finished.
bool Menu::save() {
  if (save_predicate_ && !save_predicate_(*this)) return false;
  if (!validate()) return false;
  if (!do_save()) return false;
  signal_saved_.emit();
  signal_finished_.emit();
  return true;
}

// Follows the same pattern as save but validates nothing, so a menu with invalid fields can still
// be left.
bool Menu::cancel() {
  if (cancel_predicate_ && !cancel_predicate_(*this)) return false;
  if (!do_cancel()) return false;
  signal_cancelled_.emit();
  signal_finished_.emit();
  return true;
}

void Menu::refresh(unsigned index) {
  do_refresh(index);
  signal_refreshed_.emit(index);
}

std::shared_ptr<Layers::Layer> Menu::get_additional_menu_browser_layer() {
  if (!additional_layer_) additional_layer_ = build_additional_menu_browser_layer();
  return additional_layer_;
}

void Menu::index_field(const std::shared_ptr<Fields::MenuItemField>& field, int position) {
  // A later field with the same id takes over both entries, which is also how repopulated fields
  // replace the old ones.
  fields_by_id_[field->get_id()] = field;
  field_positions_by_id_[field->get_id()] = position;
  // Menu is trackable: the connections end with either object.
  field->signal_error().connect(
      sigc::bind(sigc::mem_fun(*this, &Menu::report_field_error), field.get()));
  field->signal_error_cleared().connect(sigc::mem_fun(*this, &Menu::forward_clear_error));
  field->signal_message().connect(sigc::mem_fun(*this, &Menu::forward_message));
}

void Menu::report_field_error(const std::string& text, Fields::MenuItemField* field) {
  // After clear_items this populates the menu again, so the position looked up next belongs to the
  // current rows.
  ensure_items();
  auto it = field_positions_by_id_.find(field->get_id());
  if (it == field_positions_by_id_.end()) return;
  auto shared = std::static_pointer_cast<Fields::MenuItemField>(field->shared_from_this());
  signal_field_error_.emit(shared, it->second, text);
}

void Menu::forward_message(const std::string& text) { signal_message_.emit(text); }

void Menu::forward_clear_error() { signal_clear_error_.emit(); }

}  // namespace Menus
