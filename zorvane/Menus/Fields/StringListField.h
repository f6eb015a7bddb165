#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Fields/ListField.h"

namespace Menus::Fields {

// A list of strings edited in the string list editor, titled "Edit List: " and the field's name
// unless given a title.
class StringListField : public ListField<std::string> {
 public:
  StringListField(std::string id, std::string name, std::optional<std::string> help,
                  const std::shared_ptr<ValueList>& value,
                  std::optional<std::string> title = std::nullopt);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;
};

}  // namespace Menus::Fields
