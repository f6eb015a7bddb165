#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Layers/Controls/ListEditor.h"
#include "Menus/Fields/ListField.h"

namespace Data::Platforms {
class PlatformFolder;
class PlatformNode;
}  // namespace Data::Platforms

namespace Editors {

// The platforms standing in one platform folder. Its editor adds an existing platform or one
// defined on the spot, and takes nodes out without deleting their platforms.
class PlatformNodeListField
    : public Menus::Fields::ListField<std::shared_ptr<Data::Platforms::PlatformNode>> {
 public:
  using Node = std::shared_ptr<Data::Platforms::PlatformNode>;

  class PlatformNodeListEditor : public Layers::Controls::ListEditor<Node> {
   public:
    static constexpr int16_t SELECTOR_WIDTH = 250;

    PlatformNodeListEditor(std::string id, std::string title, std::optional<std::string> help,
                           std::shared_ptr<ValueList> list,
                           std::shared_ptr<Data::Platforms::PlatformFolder> folder);

    // "Existing" or "New", then the platform; a new platform is stored by its own menu first.
    bool create_item(const SDL_Rect& selected_item_rect, Node& value) override;
    // Nodes have nothing to edit.
    bool edit_list_item(Item& item, unsigned index) override;
    bool can_edit(Item& item) override;

   private:
    bool choose_existing(const SDL_Rect& rect, Node& value);
    bool define_new(Node& value);

    std::shared_ptr<Data::Platforms::PlatformFolder> folder_;
  };

  // folder must not be null; the list is its platform nodes.
  PlatformNodeListField(std::string id, std::string name, std::optional<std::string> help,
                        std::shared_ptr<Data::Platforms::PlatformFolder> folder,
                        std::optional<std::string> title = std::nullopt);

  // "FieldsPlatformNodeListField".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;

 private:
  std::shared_ptr<Data::Platforms::PlatformFolder> folder_;
};

}  // namespace Editors
