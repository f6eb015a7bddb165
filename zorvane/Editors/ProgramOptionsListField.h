#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Options/Option.h"
#include "Layers/Controls/ListEditor.h"
#include "Menus/Fields/ListField.h"

namespace Data::Options {
class OptionSet;
}

namespace Editors {

// The options of a program or of a grouping. Its editor rewrites the given option set itself
// when saved, so the owner's set has changed in memory before the owner's menu is saved; the
// options are shared objects and edited in place in any case.
class ProgramOptionsListField
    : public Menus::Fields::ListField<std::shared_ptr<Data::Options::Option>> {
 public:
  using OptionPtr = std::shared_ptr<Data::Options::Option>;

  class ProgramOptionsListEditor : public Layers::Controls::ListEditor<OptionPtr> {
   public:
    ProgramOptionsListEditor(std::string id, std::string title,
                             std::shared_ptr<Data::Options::OptionSet> options);

    // Asks for the kind of the new option beside the selected row.
    bool create_item(const SDL_Rect& selected_item_rect, OptionPtr& value) override;
    // "Edit <kind> Option", in place.
    bool edit_list_item(Item& item, unsigned index) override;

   private:
    std::shared_ptr<Data::Options::OptionSet> options_;
  };

  ProgramOptionsListField(std::string id, std::string name, std::optional<std::string> help,
                          const std::shared_ptr<Data::Options::OptionSet>& options,
                          std::optional<std::string> title = std::nullopt);
  // Empty id or name, or no options, is refused with a critical warning (null).
  static std::shared_ptr<ProgramOptionsListField> create(
      std::string id, std::string name, std::optional<std::string> help,
      const std::shared_ptr<Data::Options::OptionSet>& options,
      std::optional<std::string> title = std::nullopt);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The field's current value as an option set.
  std::shared_ptr<Data::Options::OptionSet> options() const;

  std::shared_ptr<ValueList> create_new_value_list() override;
  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;

 private:
  std::shared_ptr<Data::Options::OptionSet> given_;
};

}  // namespace Editors
