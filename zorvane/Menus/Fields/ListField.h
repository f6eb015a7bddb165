#pragma once

#include <glib.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Layers/Controls/ListEditorParts/ListEditorBase.h"
#include "Menus/Fields/MenuItemField.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"

namespace Menus::Fields {

// A list of values of type G edited on a list editor of its own; its row is a sub-menu row
// without a value cell. The field edits its own copy of the given list, so the owner's list
// changes only when the owning menu writes the field back.
template <class G>
class ListField : public MenuItemField {
 public:
  using ValueList = Quillory::Gee::List<G>;
  using Editor = Layers::Controls::ListEditorParts::ListEditorBase<G>;

  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<ListField<G>, MenuItemField>("MenusFieldsListField")
            .generic_instance()
            .abstract()
            .property("value", &ListField::get_value, &ListField::set_value)
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }

  // The field's list, made on first use.
  const std::shared_ptr<ValueList>& get_value() const {
    ensure_value();
    return value_;
  }
  // Takes the list itself and emits "changed", also for the list already held; none is refused
  // with a critical message. "value" is notified either way.
  void set_value(const std::shared_ptr<ValueList>& list) {
    store(list);
    notify("value");
  }
  const std::optional<std::string>& get_title() const { return title_; }

  // A new empty list of the field's kind.
  virtual std::shared_ptr<ValueList> create_new_value_list() {
    return std::make_shared<Quillory::Gee::ArrayList<G>>();
  }
  // The editor to run on the field's own list.
  virtual std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) = 0;

  std::string get_value_text() const override { return std::string(); }
  int get_minimum_menu_value_text_length() const override { return 0; }
  Quillory::Value get_field_value() const override {
    return Quillory::Value::from_object(std::static_pointer_cast<Quillory::Object>(get_value()));
  }
  void set_field_value(const Quillory::Value& value) override {
    store(std::dynamic_pointer_cast<ValueList>(value.get_object()));
  }
  bool has_value() const override { return get_value()->size() > 0; }
  bool is_menu_item() const override { return true; }

  // Runs the editor; a saved editor's list becomes the value, and "changed" is emitted even when
  // nothing was edited. A cancelled one changes nothing. The row shows no value to redraw.
  void activate(MenuSelector& /*selector*/) override {
    auto editor = get_list_editor(title_);
    if (!editor) {
      g_critical("ListField '%s' has no list editor.", get_id().c_str());
      return;
    }
    if (editor->run()) store(editor->get_list());
  }

 protected:
  // The given list's items are copied into the field's own list; the list itself is not kept.
  ListField(std::string id, std::string name, std::optional<std::string> help,
            const std::shared_ptr<ValueList>& value, std::optional<std::string> title)
      : MenuItemField(std::move(id), std::move(name), std::move(help)), title_(std::move(title)) {
    if (!value) {
      g_critical("ListField: assertion 'value != NULL' failed");
      return;
    }
    initial_items_.reserve(static_cast<std::size_t>(value->size()));
    for (int i = 0; i < value->size(); ++i) initial_items_.push_back(value->get(i));
  }

 private:
  // The list is made on first use: create_new_value_list() is a subclass's from then on.
  void ensure_value() const {
    if (value_) return;
    auto* self = const_cast<ListField*>(this);
    self->value_ = self->create_new_value_list();
    for (const G& item : initial_items_) self->value_->add(item);
    self->initial_items_.clear();
  }
  void store(const std::shared_ptr<ValueList>& list) {
    if (!list) {
      g_critical("ListField '%s' was given no list.", get_id().c_str());
      return;
    }
    value_ = list;
    initial_items_.clear();
    signal_changed().emit();
  }

  std::optional<std::string> title_;
  std::vector<G> initial_items_;
  std::shared_ptr<ValueList> value_;
};

}  // namespace Menus::Fields
