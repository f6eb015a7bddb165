#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "libquillory/YamlObject.h"

namespace Data {

// An RGB colour with its HSV form kept in step, and the text ("spec") it is shown and stored as.
class Color : public Quillory::YamlObject {
 public:
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  struct Hsv {
    uint16_t hue = 0;
    uint8_t saturation = 0;
    uint8_t value = 0;
    bool operator==(const Hsv&) const = default;
  };
  struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
  };

  // All six components 0 and no spec: what the YAML reader starts from.
  Color();
  Color(uint8_t red, uint8_t green, uint8_t blue);

  static std::shared_ptr<Color> create(uint8_t red, uint8_t green, uint8_t blue);
  static std::shared_ptr<Color> create_from_hsv(unsigned hue, unsigned saturation, unsigned value);
  static std::shared_ptr<Color> create_from_sdl(uint32_t packed);
  // nullptr unless Pango's colour parser accepts the text: a number sign and one to four
  // hexadecimal digits a channel, or a colour name. It takes the texts GDK's parser takes.
  static std::shared_ptr<Color> parse(const std::optional<std::string>& spec);
  // 0 when the text does not parse.
  static uint32_t parse_sdl(const std::optional<std::string>& spec);

  std::shared_ptr<Color> copy() const;
  void copy_from(const Color* other);

  uint8_t get_red() const { return red_; }
  uint8_t get_green() const { return green_; }
  uint8_t get_blue() const { return blue_; }
  unsigned get_hue() const { return hue_; }
  uint8_t get_saturation() const { return saturation_; }
  uint8_t get_value() const { return value_; }
  const std::optional<std::string>& get_spec() const { return spec_; }
  // Red in the lowest byte, then green and blue; the highest byte 0.
  uint32_t get_sdl_color() const;

  void set_red(uint8_t red);
  void set_green(uint8_t green);
  void set_blue(uint8_t blue);
  void set_rgb(uint8_t red, uint8_t green, uint8_t blue);
  void set_sdl_color(uint32_t packed);
  void set_hue(unsigned hue);
  void set_saturation(unsigned saturation);
  void set_value(unsigned value);
  void set_hsv(unsigned hue, unsigned saturation, unsigned value);
  void set_spec(const std::optional<std::string>& spec);

  // One scalar, the spec: read back as the text it was given.
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  // A scalar goes through set_spec; any other node leaves the colour as it is.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

  static Hsv rgb_to_hsv(Rgb rgb);
  static Rgb hsv_to_rgb(Hsv hsv);
  static std::string format_spec(Rgb rgb);
  // A 16-bit channel, as the colour parsers give it, to a byte.
  static uint8_t gdk_channel_to_byte(uint16_t channel);

 private:
  void derive_hsv();
  void derive_rgb();

  uint8_t red_ = 0;
  uint8_t green_ = 0;
  uint8_t blue_ = 0;
  uint16_t hue_ = 0;
  uint8_t saturation_ = 0;
  uint8_t value_ = 0;
  std::optional<std::string> spec_;
};

}  // namespace Data
