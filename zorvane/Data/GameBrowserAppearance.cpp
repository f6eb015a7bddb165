/*
 * Holds the game browser's font, font size and three colours, any of which may be unset, and
 * resolves them into a complete look. Unset means an absent font, a size of 0 or a null colour.
 * For each setting, resolve takes the own value, then the fallback's, then the built-in default.
 * Reading YAML goes through the setters, so sizes are normalized and notifications sent. Setters
 * keep the colour object they are given, while copy clones it.
 */
#include "Data/GameBrowserAppearance.h"

#include <glib.h>

#include "DevicePaths.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"

namespace Data {

namespace {

// Never returns null: a constant that doesn't parse is logged and replaced by black, so callers
// may dereference the result. Each call makes a new object, which the YAML reader then alters.
std::shared_ptr<Color> parse_constant(const char* spec) {
  auto color = Color::parse(std::string(spec));
  if (!color) {
    g_critical("GameBrowserAppearance:132: Unable to parse color constant: %s", spec);
    color = std::make_shared<Color>();
  }
  return color;
}

// fallback is null when there is no fallback appearance at all, and points to a null colour when
// that appearance leaves this one unset; both cases go on to the constant.
uint32_t resolve_color(const std::shared_ptr<Color>& own, const std::shared_ptr<Color>* fallback,
                       const char* constant) {
  if (own) return own->get_sdl_color();
  if (fallback && *fallback) return (*fallback)->get_sdl_color();
  return parse_constant(constant)->get_sdl_color();
}

// Two unset colours match, an unset and a set one don't. Set colours are compared by spec text, so
// "red" and "#FF0000" differ although they look the same.
bool same_color(const std::shared_ptr<Color>& a, const std::shared_ptr<Color>& b) {
  if (!a || !b) return !a && !b;
  return a->get_spec() == b->get_spec();
}

}  // namespace

Quillory::Type GameBrowserAppearance::static_type() {
  using A = GameBrowserAppearance;
  static const Quillory::Type type =
      Quillory::ClassBuilder<A, Quillory::YamlObject>("DataGameBrowserAppearance")
          .property("font", &A::get_font, &A::set_font)
          .property("font-size", &A::get_font_size, &A::set_font_size)
          .property("item-color", &A::get_item_color, &A::set_item_color)
          .property("selected-item-color", &A::get_selected_item_color, &A::set_selected_item_color)
          .property("background-color", &A::get_background_color, &A::set_background_color)
          .build();
  return type;
}

GameBrowserAppearance::GameBrowserAppearance() = default;

std::shared_ptr<GameBrowserAppearance> GameBrowserAppearance::create() {
  return std::make_shared<GameBrowserAppearance>();
}

// Fills in every setting, so resolve on the result never needs a fallback. The fields are written
// directly, without notifications.
std::shared_ptr<GameBrowserAppearance> GameBrowserAppearance::create_default() {
  auto appearance = create();
  appearance->font_ = get_default_font();
  appearance->font_size_ = DEFAULT_FONT_SIZE;
  appearance->item_color_ = parse_constant(DEFAULT_ITEM_COLOR);
  appearance->selected_item_color_ = parse_constant(DEFAULT_SELECTED_ITEM_COLOR);
  appearance->background_color_ = parse_constant(DEFAULT_BACKGROUND_COLOR);
  return appearance;
}

// Looks for the installed font at each call, so the answer follows the file's presence; only
// existence is tested, not whether the font loads.
std::string GameBrowserAppearance::get_default_font() {
  std::string installed = ZORVANE_INSTALL_DIR "/fonts/bitwise.ttf";
  if (g_file_test(installed.c_str(), G_FILE_TEST_EXISTS)) return installed;
  return ZORVANE_SYSTEM_FONT;
}

// Colours are cloned because they are mutable: with a shared object, set_spec on one appearance's
// colour would change the other's too.
std::shared_ptr<GameBrowserAppearance> GameBrowserAppearance::copy() const {
  auto appearance = create();
  appearance->font_ = font_;
  appearance->font_size_ = font_size_;
  if (item_color_) appearance->item_color_ = item_color_->copy();
  if (selected_item_color_) appearance->selected_item_color_ = selected_item_color_->copy();
  if (background_color_) appearance->background_color_ = background_color_->copy();
  return appearance;
}

void GameBrowserAppearance::set_font(const Text& font) {
  font_ = font;
  notify("font");
}

// The stored size may differ from the argument: 8 is kept as 10, and 0 or less makes the size
// unset.
void GameBrowserAppearance::set_font_size(int font_size) {
  font_size_ = normalize_font_size(font_size);
  notify("font-size");
}

// The object is shared with the caller, so later changes to it show here without an item-color
// notification. Null makes the colour unset.
void GameBrowserAppearance::set_item_color(const std::shared_ptr<Color>& color) {
  item_color_ = color;
  notify("item-color");
}

void GameBrowserAppearance::set_selected_item_color(const std::shared_ptr<Color>& color) {
  selected_item_color_ = color;
  notify("selected-item-color");
}

void GameBrowserAppearance::set_background_color(const std::shared_ptr<Color>& color) {
  background_color_ = color;
  notify("background-color");
}

// A font size alone doesn't count, in line with build_yaml_node, which writes the size only beside
// a font.
bool GameBrowserAppearance::has_data() const {
  return font_ || item_color_ || selected_item_color_ || background_color_;
}

// Compares the settings themselves, not the resolved look: an unset font differs from one set to
// the default font's path.
bool GameBrowserAppearance::matches(const GameBrowserAppearance& other) const {
  return font_ == other.font_ && font_size_ == other.font_size_ &&
         same_color(item_color_, other.item_color_) &&
         same_color(selected_item_color_, other.selected_item_color_) &&
         same_color(background_color_, other.background_color_);
}

// Each setting falls back separately: with no own font but size 14, and a fallback with a font and
// size 20, the look has the fallback's font at size 14.
GameBrowserAppearance::Look GameBrowserAppearance::resolve(
    const GameBrowserAppearance* fallback) const {
  Look look;
  if (font_)
    look.font = *font_;
  else if (fallback && fallback->font_)
    look.font = *fallback->font_;
  else
    look.font = get_default_font();
  if (font_size_ != 0)
    look.font_size = font_size_;
  else if (fallback && fallback->font_size_ != 0)
    look.font_size = fallback->font_size_;
  else
    look.font_size = DEFAULT_FONT_SIZE;
  // Passes the address of the fallback's member, which may itself hold null, so that resolve_color
  // can handle both cases.
  look.item_color =
      resolve_color(item_color_, fallback ? &fallback->item_color_ : nullptr, DEFAULT_ITEM_COLOR);
  look.selected_item_color =
      resolve_color(selected_item_color_, fallback ? &fallback->selected_item_color_ : nullptr,
                    DEFAULT_SELECTED_ITEM_COLOR);
  look.background_color =
      resolve_color(background_color_, fallback ? &fallback->background_color_ : nullptr,
                    DEFAULT_BACKGROUND_COLOR);
  return look;
}

std::shared_ptr<Quillory::Yaml::Node> GameBrowserAppearance::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<Quillory::Yaml::MappingNode>();
  // Unset settings are left out, so they are still unset after reading back. A size of 0 beside a
  // font is written, and normalize_font_size keeps it at 0.
  if (font_) {
    builder.add_mapping(*mapping, std::string("font"), font_);
    builder.add_mapping(*mapping, std::string("font-size"), font_size_);
  }
  if (item_color_) builder.add_mapping(*mapping, std::string("item-color"), item_color_);
  if (selected_item_color_)
    builder.add_mapping(*mapping, std::string("selected-item-color"), selected_item_color_);
  if (background_color_)
    builder.add_mapping(*mapping, std::string("background-color"), background_color_);
  return mapping;
}

bool GameBrowserAppearance::apply_yaml_node(const Quillory::Yaml::Node& node,
                                            Quillory::Yaml::NodeParser& parser) {
  const auto* mapping = node.as_mapping();
  if (!mapping) return false;
  // Starts from the default colour because set_spec leaves the colour alone when the text doesn't
  // parse. A colour key with a bad value therefore gives the default, not null.
  auto read_color = [&parser](const Quillory::Yaml::Node& value, const char* constant) {
    auto color = parse_constant(constant);
    color->set_spec(parser.parse<Text>(value, Text(constant)));
    return color;
  };
  // Unknown keys and keys that aren't scalars are passed over, and a setting whose key is missing
  // keeps its present value.
  for (const auto& pair : mapping->pairs()) {
    const auto* key = pair.key->as_scalar();
    if (!key) continue;
    const std::string& name = key->get_value();
    if (name == "font")
      set_font(parser.parse<Text>(*pair.value, Text(ZORVANE_SYSTEM_FONT)));
    else if (name == "font-size")
      set_font_size(parser.parse<int>(*pair.value));
    else if (name == "item-color")
      set_item_color(read_color(*pair.value, DEFAULT_ITEM_COLOR));
    else if (name == "selected-item-color")
      set_selected_item_color(read_color(*pair.value, DEFAULT_SELECTED_ITEM_COLOR));
    else if (name == "background-color")
      set_background_color(read_color(*pair.value, DEFAULT_BACKGROUND_COLOR));
  }
  return true;
}

// Below 1 means unset and must stay 0, so it is tested before the lower bound; 1 to 9 become 10,
// and anything above 24 becomes 24.
int GameBrowserAppearance::normalize_font_size(int font_size) {
  if (font_size < 1) return 0;
  if (font_size < 10) return 10;
  if (font_size > 24) return 24;
  return font_size;
}

}  // namespace Data
