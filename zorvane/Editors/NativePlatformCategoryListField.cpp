/*
 * Backs three menu rows that build lists by picking from the PND catalogue: a platform's
 * categories, and one category's excluded subcategories and excluded apps. Activating a row leads
 * to get_list_editor, whose editor offers in create_item what its rows don't hold yet. The two
 * exclusion fields look up the main category once, in their constructors, and hand the result to
 * each editor they make; the category editor asks the catalogue afresh for every new entry. In
 * create_item, false means that nothing was chosen and the value is left as it was.
 */
#include "Editors/NativePlatformCategoryListField.h"

#include <glib.h>

#include <algorithm>
#include <unordered_set>

#include "Data/Packages/AppItem.h"
#include "Data/Packages/Category.h"
#include "Data/Packages/PndData.h"
#include "Data/Packages/SubCategory.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Provider.h"
#include "Layers/Controls/StringSelector.h"
#include "Layers/Controls/ValueSelector.h"
#include "Menus/ObjectMenu.h"
#include "Data/Utility.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

namespace {

// Used by the subcategory and app selectors; the category editor has its own SELECTOR_WIDTH.
constexpr int16_t kSelectorWidth = 250;

using Strings = Quillory::Gee::List<std::string>;

// Reads the names off the editor's own items rather than the field's value, so create_item filters
// against the rows the editor holds at that moment.
std::vector<std::string> shown_names(
    const Layers::Controls::ListEditorParts::ListEditorCore& editor) {
  std::vector<std::string> names;
  for (const auto& item : *editor.get_items()) names.push_back(item->get_name());
  return names;
}

// A linear, case-sensitive search, run once per candidate.
bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Gives empty text for a null category as well as for one without a name, so constructors can call
// it before they check their argument. The category editor also passes it to ListEditor as the
// function that names an item.
std::string name_of(const std::shared_ptr<Data::Platforms::NativePlatformCategory>& category) {
  return category ? category->get_name().value_or("") : std::string();
}

// Runs while the base class is being initialised, before the constructor body can report a null
// category. The fallback is a new empty list, so the base gets a list object even then.
std::shared_ptr<Strings> excluded_subcategories(
    const std::shared_ptr<Data::Platforms::NativePlatformCategory>& category) {
  if (category) return category->get_excluded_subcategories();
  return std::make_shared<Quillory::Gee::ArrayList<std::string>>();
}

// Does for the app ids what excluded_subcategories does for subcategories, with the same fallback
// for a null category.
std::shared_ptr<Strings> excluded_apps(
    const std::shared_ptr<Data::Platforms::NativePlatformCategory>& category) {
  if (category) return category->get_excluded_apps();
  return std::make_shared<Quillory::Gee::ArrayList<std::string>>();
}

// Null when the catalogue itself is not available, and otherwise whatever the lookup by name
// returns; callers test the result before using it.
std::shared_ptr<Data::Packages::Category> main_category(const std::string& name) {
  auto data = Data::pnd_data();
  return data ? data->get_category(name) : nullptr;
}

}  // namespace

// Categories.

NativePlatformCategoryListField::NativePlatformCategoryListField(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<ValueList>& categories, std::optional<std::string> title)
    : ListField(std::move(id), std::move(name), std::move(help), categories, std::move(title)) {}

// The type is built on the first call and kept in a function-local static, so later calls return
// the same one. The builder is given ListField<Category> as the parent, which has to match the C++
// base class.
Quillory::Type NativePlatformCategoryListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<NativePlatformCategoryListField, ListField<Category>>(
          "FieldsNativePlatformCategoryListField")
          .build();
  return type;
}

// Makes a new editor on each call from the field's current value; without a title of its own the
// editor is headed by the field's name.
std::shared_ptr<NativePlatformCategoryListField::Editor>
NativePlatformCategoryListField::get_list_editor(const std::optional<std::string>& title) {
  return std::make_shared<NativePlatformCategoryListEditor>(get_id(), title.value_or(get_name()),
                                                            get_help(), get_value());
}

NativePlatformCategoryListField::NativePlatformCategoryListEditor::NativePlatformCategoryListEditor(
    std::string id, std::string title, std::optional<std::string> help,
    std::shared_ptr<ValueList> list)
    : ListEditor(std::move(id), std::move(title), std::move(help), std::move(list), name_of) {}

// Candidates keep the catalogue's order, less the names already in the editor. With main
// categories A, B and C and a row for B, the choice is between A and C.
bool NativePlatformCategoryListField::NativePlatformCategoryListEditor::create_item(
    const SDL_Rect& selected_item_rect, Category& value) {
  const auto taken = shown_names(*this);
  std::vector<std::string> candidates;
  if (auto data = Data::pnd_data()) {
    for (const auto& name : data->get_main_category_names())
      if (!contains(taken, name)) candidates.push_back(name);
  }
  // Either there is no catalogue or every main category is already in the list. Returning here
  // also keeps front() from being called on an empty vector.
  if (candidates.empty()) return false;
  std::string chosen = candidates.front();
  if (candidates.size() > 1) {
    auto selector = std::make_shared<Layers::Controls::StringSelector>(
        "native_category_selector",
        static_cast<int16_t>(selected_item_rect.x + selected_item_rect.w), selected_item_rect.y,
        SELECTOR_WIDTH, candidates);
    // The index counts within candidates, because the selector was built from that same vector. It
    // is used only after the cancel check.
    const unsigned index = selector->run(128);
    if (selector->get_was_canceled()) return false;
    chosen = candidates.at(index);
  }
  // The entry is a new category object made from the name alone, not the catalogue's own category.
  value = Data::Platforms::NativePlatformCategory::create(chosen);
  return true;
}

// Opens a menu on the item's own category object, and that menu's result becomes the result of the
// edit.
bool NativePlatformCategoryListField::NativePlatformCategoryListEditor::edit_list_item(Item& item,
                                                                                       unsigned) {
  return Menus::ObjectMenu::edit("Edit Native Platform Category: " + name_of(item.get_value()),
                                 item.get_value());
}

// Subcategories.

NativePlatformSubCategoryListField::NativePlatformSubCategoryListField(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<Data::Platforms::NativePlatformCategory>& category,
    std::optional<std::string> title)
    : StringListField(std::move(id), std::move(name), std::move(help),
                      excluded_subcategories(category), std::move(title)),
      category_name_(name_of(category)),
      main_category_(main_category(category_name_)) {
  // By now the base and both members are set, through helpers that accept null. The report does
  // not stop construction. category_name_ must stay declared before main_category_, since members
  // are initialised in declaration order and the second is looked up by the first.
  if (!category)
    g_critical(
        "fields_native_platform_sub_category_list_field_new: assertion 'category != NULL' failed");
}

Quillory::Type NativePlatformSubCategoryListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<NativePlatformSubCategoryListField, Menus::Fields::StringListField>(
          "FieldsNativePlatformSubCategoryListField")
          .build();
  return type;
}

// One test covers a missing catalogue, a name with no main category and a main category without
// subcategories. In each case the base activate is skipped, so no editor is opened from here.
void NativePlatformSubCategoryListField::activate(Menus::MenuSelector& selector) {
  if (!main_category_ || main_category_->get_subcategories().empty()) {
    signal_message().emit("No subcategories found for category " + category_name_);
    return;
  }
  StringListField::activate(selector);
}

// Passes on the main category found at construction, so the editor shares that object with the
// field instead of looking it up again.
std::shared_ptr<NativePlatformSubCategoryListField::Editor>
NativePlatformSubCategoryListField::get_list_editor(const std::optional<std::string>& title) {
  return std::make_shared<NativePlatformSubCategoryListEditor>(
      get_id(), title.value_or(get_name()), get_help(), get_value(), main_category_);
}

NativePlatformSubCategoryListField::NativePlatformSubCategoryListEditor::
    NativePlatformSubCategoryListEditor(std::string id, std::string title,
                                        std::optional<std::string> help,
                                        std::shared_ptr<ValueList> list,
                                        std::shared_ptr<Data::Packages::Category> main_category)
    : StringListEditor(std::move(id), std::move(title), std::move(help), std::move(list)),
      main_category_(std::move(main_category)) {}

// Offers the main category's subcategories that have no row yet. With Action, Puzzle and Racing in
// the catalogue and Puzzle excluded, the selector lists Action and Racing, and index 1 stores
// "Racing".
bool NativePlatformSubCategoryListField::NativePlatformSubCategoryListEditor::create_item(
    const SDL_Rect& selected_item_rect, std::string& value) {
  if (!main_category_) return false;
  const auto taken = shown_names(*this);
  std::vector<std::string> candidates;
  for (const auto& subcategory : main_category_->get_subcategories())
    if (!contains(taken, subcategory->get_name())) candidates.push_back(subcategory->get_name());
  if (candidates.empty()) return false;
  // The x position is the right edge of the selected row: a row at x 20 with width 200 puts the
  // selector at 220. The sum is an int, hence the cast to int16_t.
  auto selector = std::make_shared<Layers::Controls::StringSelector>(
      "native_subcategory_selector",
      static_cast<int16_t>(selected_item_rect.x + selected_item_rect.w), selected_item_rect.y,
      kSelectorWidth, candidates);
  // Unlike the category editor, this one runs the selector even for a single candidate, so a lone
  // subcategory is still confirmed or canceled by the user.
  selector->set_can_select_single_item(true);
  const unsigned index = selector->run(128);
  if (selector->get_was_canceled()) return false;
  value = candidates.at(index);
  return true;
}

// Does nothing and reports success: an entry is a name picked from the catalogue, and can_edit
// refuses editing anyway.
bool NativePlatformSubCategoryListField::NativePlatformSubCategoryListEditor::edit_list_item(
    Item&, unsigned) {
  return true;
}

bool NativePlatformSubCategoryListField::NativePlatformSubCategoryListEditor::can_edit(Item&) {
  return false;
}

// Compares counts, not names: with 5 subcategories, 4 rows allow another and 5 do not. The null
// test comes first because the size is read through main_category_.
bool NativePlatformSubCategoryListField::NativePlatformSubCategoryListEditor::can_insert() {
  return main_category_ && get_items()->size() < main_category_->get_subcategories().size();
}

// Applications.

NativePlatformCategoryAppListField::NativePlatformCategoryAppListField(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<Data::Platforms::NativePlatformCategory>& category,
    std::optional<std::string> title)
    : StringListField(std::move(id), std::move(name), std::move(help), excluded_apps(category),
                      std::move(title)),
      category_name_(name_of(category)) {
  // Both early returns leave candidates_ without a value, which activate and the editor check
  // before they read it.
  if (!category) {
    g_critical(
        "fields_native_platform_category_app_list_field_new: assertion 'category != NULL' failed");
    return;
  }
  auto main = main_category(category_name_);
  if (!main) return;
  Apps apps = main->get_all_apps();
  // Sorting comes before the removal of duplicates, so the order by title decides which app of a
  // repeated id is kept. An app without a title is sorted as empty text.
  Utility::sort_by_name(apps, [](const std::shared_ptr<Data::Packages::AppItem>& app) {
    return app->get_title() ? app->get_title()->c_str() : "";
  });
  Apps unique;
  std::unordered_set<std::string> seen;
  // insert reports true only the first time an id is seen, so ids a, b, a leave the first a and b,
  // still in title order. Apps without an id share one empty key, so at most one of them stays.
  for (const auto& app : apps)
    if (seen.insert(app->get_id().value_or("")).second) unique.push_back(app);
  // Set even when the list is empty, so a main category without apps gives an empty list rather
  // than no value.
  candidates_ = std::move(unique);
}

Quillory::Type NativePlatformCategoryAppListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<NativePlatformCategoryAppListField, Menus::Fields::StringListField>(
          "FieldsNativePlatformCategoryAppListField")
          .build();
  return type;
}

// No value (no main category) and an empty list (no apps in it) get the same message.
void NativePlatformCategoryAppListField::activate(Menus::MenuSelector& selector) {
  if (!candidates_ || candidates_->empty()) {
    signal_message().emit("No apps found for category " + category_name_);
    return;
  }
  StringListField::activate(selector);
}

// The editor receives its own copy of the candidate vector, though the app objects in it are
// shared.
std::shared_ptr<NativePlatformCategoryAppListField::Editor>
NativePlatformCategoryAppListField::get_list_editor(const std::optional<std::string>& title) {
  return std::make_shared<NativePlatformCategoryAppListEditor>(
      get_id(), title.value_or(get_name()), get_help(), get_value(), candidates_);
}

NativePlatformCategoryAppListField::NativePlatformCategoryAppListEditor::
    NativePlatformCategoryAppListEditor(std::string id, std::string title,
                                        std::optional<std::string> help,
                                        std::shared_ptr<ValueList> list,
                                        std::optional<Apps> candidates)
    : StringListEditor(std::move(id), std::move(title), std::move(help), std::move(list)),
      candidates_(std::move(candidates)) {}

// The user picks by title, but the list stores ids, so the filter compares ids as well. Two
// different apps with the same title therefore remain separate choices.
bool NativePlatformCategoryAppListField::NativePlatformCategoryAppListEditor::create_item(
    const SDL_Rect& selected_item_rect, std::string& value) {
  if (!candidates_) return false;
  const auto taken = shown_names(*this);
  Apps candidates;
  for (const auto& app : *candidates_)
    if (!contains(taken, app->get_id().value_or(""))) candidates.push_back(app);
  if (candidates.empty()) return false;
  auto selector =
      std::make_shared<Layers::Controls::ValueSelector<std::shared_ptr<Data::Packages::AppItem>>>(
          "native_category_app_selector",
          static_cast<int16_t>(selected_item_rect.x + selected_item_rect.w), selected_item_rect.y,
          kSelectorWidth,
          [](const std::shared_ptr<Data::Packages::AppItem>& app) {
            return app->get_title().value_or("");
          },
          candidates);
  selector->set_can_select_single_item(true);
  const unsigned index = selector->run(128);
  if (selector->get_was_canceled()) return false;
  // The index belongs to the filtered vector, not to candidates_: with ids a, b, c and b excluded,
  // index 1 is c.
  value = candidates.at(index)->get_id().value_or("");
  return true;
}

bool NativePlatformCategoryAppListField::NativePlatformCategoryAppListEditor::edit_list_item(
    Item&, unsigned) {
  return true;
}

// Keeps rows from being edited, so the ids this editor adds come from the selector.
bool NativePlatformCategoryAppListField::NativePlatformCategoryAppListEditor::can_edit(Item&) {
  return false;
}

// Counts against the list with one app per id; counting repeated ids would allow more rows than
// there are ids to pick.
bool NativePlatformCategoryAppListField::NativePlatformCategoryAppListEditor::can_insert() {
  return candidates_ && get_items()->size() < candidates_->size();
}

}  // namespace Editors
