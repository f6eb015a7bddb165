#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/ListEditor.h"
#include "Layers/Controls/StringListEditor.h"
#include "Menus/Fields/ListField.h"
#include "Menus/Fields/StringListField.h"

namespace Data::Platforms {
class NativePlatformCategory;
}
namespace Data::Packages {
class AppItem;
class Category;
}  // namespace Data::Packages

namespace Editors {

// The PND main categories the native platform includes. New entries are picked from the
// catalogue's main categories that are not included yet.
class NativePlatformCategoryListField
    : public Menus::Fields::ListField<std::shared_ptr<Data::Platforms::NativePlatformCategory>> {
 public:
  using Category = std::shared_ptr<Data::Platforms::NativePlatformCategory>;

  class NativePlatformCategoryListEditor : public Layers::Controls::ListEditor<Category> {
   public:
    static constexpr int16_t SELECTOR_WIDTH = 250;

    NativePlatformCategoryListEditor(std::string id, std::string title,
                                     std::optional<std::string> help,
                                     std::shared_ptr<ValueList> list);

    // A single candidate is taken without asking.
    bool create_item(const SDL_Rect& selected_item_rect, Category& value) override;
    // "Edit Native Platform Category: " and the name.
    bool edit_list_item(Item& item, unsigned index) override;
  };

  NativePlatformCategoryListField(std::string id, std::string name, std::optional<std::string> help,
                                  const std::shared_ptr<ValueList>& categories,
                                  std::optional<std::string> title = std::nullopt);

  // "FieldsNativePlatformCategoryListField".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;
};

// The subcategories left out of one included category, picked from the catalogue's main
// category of that name as it was when the field was made.
class NativePlatformSubCategoryListField : public Menus::Fields::StringListField {
 public:
  class NativePlatformSubCategoryListEditor : public Layers::Controls::StringListEditor {
   public:
    NativePlatformSubCategoryListEditor(std::string id, std::string title,
                                        std::optional<std::string> help,
                                        std::shared_ptr<ValueList> list,
                                        std::shared_ptr<Data::Packages::Category> main_category);

    bool create_item(const SDL_Rect& selected_item_rect, std::string& value) override;
    bool edit_list_item(Item& item, unsigned index) override;
    bool can_edit(Item& item) override;
    // While a subcategory is not excluded yet.
    bool can_insert() override;

   private:
    std::shared_ptr<Data::Packages::Category> main_category_;
  };

  // category must not be null; the list is its excluded subcategories.
  NativePlatformSubCategoryListField(
      std::string id, std::string name, std::optional<std::string> help,
      const std::shared_ptr<Data::Platforms::NativePlatformCategory>& category,
      std::optional<std::string> title = std::nullopt);

  // "FieldsNativePlatformSubCategoryListField".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Tells "No subcategories found for category " and the name instead of an empty editor.
  void activate(Menus::MenuSelector& selector) override;
  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;

 private:
  std::string category_name_;
  std::shared_ptr<Data::Packages::Category> main_category_;
};

// The application ids left out of one included category, picked by title from that category's
// applications as they were when the field was made.
class NativePlatformCategoryAppListField : public Menus::Fields::StringListField {
 public:
  using Apps = std::vector<std::shared_ptr<Data::Packages::AppItem>>;

  class NativePlatformCategoryAppListEditor : public Layers::Controls::StringListEditor {
   public:
    NativePlatformCategoryAppListEditor(std::string id, std::string title,
                                        std::optional<std::string> help,
                                        std::shared_ptr<ValueList> list,
                                        std::optional<Apps> candidates);

    bool create_item(const SDL_Rect& selected_item_rect, std::string& value) override;
    bool edit_list_item(Item& item, unsigned index) override;
    bool can_edit(Item& item) override;
    bool can_insert() override;

   private:
    std::optional<Apps> candidates_;
  };

  // category must not be null; the list is its excluded applications.
  NativePlatformCategoryAppListField(
      std::string id, std::string name, std::optional<std::string> help,
      const std::shared_ptr<Data::Platforms::NativePlatformCategory>& category,
      std::optional<std::string> title = std::nullopt);

  // "FieldsNativePlatformCategoryAppListField".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // By title, one per id; none when the catalogue has no main category of that name.
  const std::optional<Apps>& get_candidates() const { return candidates_; }
  // Tells "No apps found for category " and the name instead of an empty editor.
  void activate(Menus::MenuSelector& selector) override;
  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;

 private:
  std::string category_name_;
  std::optional<Apps> candidates_;
};

}  // namespace Editors
