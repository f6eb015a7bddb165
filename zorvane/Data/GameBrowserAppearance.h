#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Data/Color.h"
#include "libquillory/YamlObject.h"

namespace Data {

// How the game browser looks: font file, font size and three colours, each of which may be unset
// and then comes from a fall-back appearance or the built-in defaults.
class GameBrowserAppearance : public Quillory::YamlObject {
 public:
  using Text = std::optional<std::string>;

  static constexpr int DEFAULT_FONT_SIZE = 19;
  static constexpr const char* DEFAULT_ITEM_COLOR = "#178ECB";
  static constexpr const char* DEFAULT_SELECTED_ITEM_COLOR = "#FFFFFF";
  static constexpr const char* DEFAULT_BACKGROUND_COLOR = "#0F3854";

  // The look an appearance resolves to with its fall-backs: what the browser look is built from.
  struct Look {
    std::string font;
    int font_size;
    uint32_t item_color;
    uint32_t selected_item_color;
    uint32_t background_color;
    bool operator==(const Look&) const = default;
  };

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Everything unset.
  GameBrowserAppearance();
  static std::shared_ptr<GameBrowserAppearance> create();
  // The built-in look, each colour parsed from its constant.
  static std::shared_ptr<GameBrowserAppearance> create_default();
  // The install folder's font when it exists, else the system font.
  static std::string get_default_font();
  std::shared_ptr<GameBrowserAppearance> copy() const;

  const Text& get_font() const { return font_; }
  void set_font(const Text& font);
  int get_font_size() const { return font_size_; }
  // Below 1 unsets the size; 1 to 9 become 10, above 24 becomes 24.
  void set_font_size(int font_size);
  const std::shared_ptr<Color>& get_item_color() const { return item_color_; }
  void set_item_color(const std::shared_ptr<Color>& color);
  const std::shared_ptr<Color>& get_selected_item_color() const { return selected_item_color_; }
  void set_selected_item_color(const std::shared_ptr<Color>& color);
  const std::shared_ptr<Color>& get_background_color() const { return background_color_; }
  void set_background_color(const std::shared_ptr<Color>& color);

  // The font or a colour is set (a font size alone does not count).
  bool has_data() const;
  // Equal fonts and sizes, and each colour unset on both sides or set with the same spec text.
  bool matches(const GameBrowserAppearance& other) const;
  // This appearance's values, else the fall-back's, else the built-in defaults.
  Look resolve(const GameBrowserAppearance* fallback) const;

  static int normalize_font_size(int font_size);

  // Only the values that are set: "font" with "font-size" after it (a size without a font is not
  // written), then the three colours.
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  // Keys that are absent leave their values; a colour text that does not parse gives the default
  // colour of its key.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

 private:
  Text font_;
  int font_size_ = 0;
  std::shared_ptr<Color> item_color_;
  std::shared_ptr<Color> selected_item_color_;
  std::shared_ptr<Color> background_color_;
};

}  // namespace Data
