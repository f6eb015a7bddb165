/*
 * Keeps one colour in three forms, RGB bytes, whole-number HSV and a text spec, and converts
 * between them. Changing RGB runs derive_hsv and changing HSV runs derive_rgb; both also rewrite
 * the spec as uppercase hex. Parsed text keeps its own wording, because the spec is assigned after
 * that step. HSV is rounded, so going from RGB to HSV and back can shift a channel.
 * Single-property setters notify for their own property, while set_rgb, set_hsv, set_sdl_color and
 * copy_from notify for none.
 */
#include "Data/Color.h"

#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/ScalarNode.h"

namespace Data {

namespace {

// Rounds half up and clamps into [0, limit], as every conversion between the two forms does.
unsigned round_clamped(double x, unsigned limit) {
  double n = std::floor(x + 0.5);
  // Written as a negation so that NaN gives 0 as well; converting NaN or a negative double to
  // unsigned would be undefined.
  if (!(n > 0)) return 0;
  if (n > limit) return limit;
  return static_cast<unsigned>(n);
}

// The inclusive bounds declared with a property; the setters for hue, saturation and value check
// the same limits themselves.
Quillory::PropertyOptions channel_range(uint64_t max) {
  Quillory::PropertyOptions options;
  options.uint_range = Quillory::UIntRange{0, max};
  return options;
}

bool parse_spec(const std::optional<std::string>& spec, PangoColor& out) {
  // An absent spec fails here because Pango needs a real C string.
  if (!spec) return false;
  return pango_color_parse(&out, spec->c_str());
}

}  // namespace

Quillory::Type Color::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Color, Quillory::YamlObject>("DataColor")
          .property("red", &Color::get_red, &Color::set_red, channel_range(255))
          .property("green", &Color::get_green, &Color::set_green, channel_range(255))
          .property("blue", &Color::get_blue, &Color::set_blue, channel_range(255))
          .property("hue", &Color::get_hue, &Color::set_hue, channel_range(360))
          .property("saturation", &Color::get_saturation, &Color::set_saturation,
                    channel_range(100))
          .property("value", &Color::get_value, &Color::set_value, channel_range(100))
          .property("spec", &Color::get_spec, &Color::set_spec)
          .build();
  return type;
}

Color::Color() = default;

Color::Color(uint8_t red, uint8_t green, uint8_t blue) : red_(red), green_(green), blue_(blue) {
  derive_hsv();
}

std::shared_ptr<Color> Color::create(uint8_t red, uint8_t green, uint8_t blue) {
  return std::make_shared<Color>(red, green, blue);
}

// If a component is out of range, set_hsv stores nothing and the result is a black colour without
// a spec.
std::shared_ptr<Color> Color::create_from_hsv(unsigned hue, unsigned saturation, unsigned value) {
  auto color = std::make_shared<Color>();
  color->set_hsv(hue, saturation, value);
  return color;
}

std::shared_ptr<Color> Color::create_from_sdl(uint32_t packed) {
  auto color = std::make_shared<Color>();
  color->set_sdl_color(packed);
  return color;
}

// An absent spec is a caller error and is logged; text that doesn't parse returns null without a
// message from here.
std::shared_ptr<Color> Color::parse(const std::optional<std::string>& spec) {
  if (!spec) {
    g_return_if_fail_warning(G_LOG_DOMAIN, G_STRFUNC, "spec != NULL");
    return nullptr;
  }
  PangoColor parsed;
  if (!parse_spec(spec, parsed)) return nullptr;
  auto color = std::make_shared<Color>();
  color->red_ = gdk_channel_to_byte(parsed.red);
  color->green_ = gdk_channel_to_byte(parsed.green);
  color->blue_ = gdk_channel_to_byte(parsed.blue);
  color->derive_hsv();
  // Must follow derive_hsv, which puts the hex form into spec_: "red" stays "red" instead of
  // becoming "#FF0000".
  color->spec_ = spec;
  return color;
}

// Black also packs to 0, so the result alone can't tell black from a failed parse.
uint32_t Color::parse_sdl(const std::optional<std::string>& spec) {
  auto color = parse(spec);
  return color ? color->get_sdl_color() : 0;
}

std::shared_ptr<Color> Color::copy() const {
  auto color = std::make_shared<Color>();
  color->copy_from(this);
  return color;
}

// Copies the fields directly, so spec wording and HSV numbers arrive exactly as they were, without
// a new rounding.
void Color::copy_from(const Color* other) {
  g_return_if_fail(other != NULL);
  red_ = other->red_;
  green_ = other->green_;
  blue_ = other->blue_;
  hue_ = other->hue_;
  saturation_ = other->saturation_;
  value_ = other->value_;
  spec_ = other->spec_;
}

// Red 0x12, green 0x34 and blue 0x56 give 0x00563412.
uint32_t Color::get_sdl_color() const {
  return static_cast<uint32_t>(red_) | (static_cast<uint32_t>(green_) << 8) |
         (static_cast<uint32_t>(blue_) << 16);
}

void Color::set_red(uint8_t red) {
  red_ = red;
  derive_hsv();
  notify("red");
}

void Color::set_green(uint8_t green) {
  green_ = green;
  derive_hsv();
  notify("green");
}

void Color::set_blue(uint8_t blue) {
  blue_ = blue;
  derive_hsv();
  notify("blue");
}

void Color::set_rgb(uint8_t red, uint8_t green, uint8_t blue) {
  red_ = red;
  green_ = green;
  blue_ = blue;
  derive_hsv();
}

// The highest byte of packed is ignored.
void Color::set_sdl_color(uint32_t packed) {
  set_rgb(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

// 360 is accepted and kept, though it gives the same RGB as 0. On a grey the new hue changes no
// channel, but it is remembered and shows once set_saturation raises the saturation.
void Color::set_hue(unsigned hue) {
  g_return_if_fail(hue <= 360);
  hue_ = hue;
  derive_rgb();
  notify("hue");
}

void Color::set_saturation(unsigned saturation) {
  g_return_if_fail(saturation <= 100);
  saturation_ = saturation;
  derive_rgb();
  notify("saturation");
}

void Color::set_value(unsigned value) {
  g_return_if_fail(value <= 100);
  value_ = value;
  derive_rgb();
  notify("value");
}

// All three are checked before the first is stored, so a bad argument can't leave a half-changed
// colour.
void Color::set_hsv(unsigned hue, unsigned saturation, unsigned value) {
  g_return_if_fail(hue <= 360);
  g_return_if_fail(saturation <= 100);
  g_return_if_fail(value <= 100);
  hue_ = hue;
  saturation_ = saturation;
  value_ = value;
  derive_rgb();
}

void Color::set_spec(const std::optional<std::string>& spec) {
  // Compares text, not colour: "red" and "#FF0000" count as different and go on to be parsed.
  if (spec == spec_) return;
  PangoColor parsed;
  // Text that doesn't parse leaves the former channels and spec in place; the YAML reader of
  // GameBrowserAppearance relies on this to keep its default colours.
  if (parse_spec(spec, parsed)) {
    red_ = gdk_channel_to_byte(parsed.red);
    green_ = gdk_channel_to_byte(parsed.green);
    blue_ = gdk_channel_to_byte(parsed.blue);
    derive_hsv();
    spec_ = spec;
  } else {
    g_warning("Color:140: Unable to parse color spec: %s", spec ? spec->c_str() : "(null)");
  }
  notify("spec");
}

std::shared_ptr<Quillory::Yaml::Node> Color::build_yaml_node(
    const Quillory::Yaml::NodeBuilder&) const {
  // A colour that never received a value has no spec; its channels still name a colour.
  std::string text = spec_ ? *spec_ : format_spec({red_, green_, blue_});
  return std::make_shared<Quillory::Yaml::ScalarNode>(std::nullopt, std::nullopt, std::move(text),
                                                      true, false);
}

bool Color::apply_yaml_node(const Quillory::Yaml::Node& node, Quillory::Yaml::NodeParser&) {
  if (const auto* scalar = node.as_scalar()) {
    // A null scalar becomes an absent spec. On a fresh colour set_spec returns at once, as there
    // is no spec yet; a colour that has one keeps it with a warning.
    if (scalar->get_tag() == Quillory::Yaml::Constants::Tag::get_NULL())
      set_spec(std::nullopt);
    else
      set_spec(scalar->get_value());
  }
  return true;
}

Color::Hsv Color::rgb_to_hsv(Rgb rgb) {
  double r = rgb.red / 255.0, g = rgb.green / 255.0, b = rgb.blue / 255.0;
  double max = std::max({r, g, b});
  double min = std::min({r, g, b});
  double delta = max - min;
  Hsv hsv;
  // Testing max first avoids dividing by zero for black. Greys have delta 0, so hue and saturation
  // stay 0.
  if (max != 0 && delta / max != 0) {
    double h;
    // h counts sixths of the colour circle, with red at 0, green at 2 and blue at 4. For (0, 128,
    // 255) blue is largest: h is about -0.502 + 4 = 3.498, which gives hue 210.
    if (max == r)
      h = (g - b) / delta;
    else if (max == g)
      h = (b - r) / delta + 2;
    else
      h = (r - g) / delta + 4;
    h /= 6;
    // h is negative when red is largest and blue exceeds green: (255, 0, 128) gives about -0.084,
    // wrapped to 0.916, hue 330.
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    // Rounding can reach 360 itself: (255, 0, 1) gives about 359.76.
    hsv.hue = round_clamped(h * 360, 360);
    hsv.saturation = round_clamped(delta / max * 100, 100);
  }
  hsv.value = round_clamped(max * 100, 100);
  return hsv;
}

// The hue picks one of six sectors, and f is the position within it. Hue 210 with saturation and
// value 100 gives h = 3.5, so i = 3, f = 0.5, p = 0 and q = 0.5, and the result is (0, 128, 255).
Color::Rgb Color::hsv_to_rgb(Hsv hsv) {
  auto channel = [](double x) { return static_cast<uint8_t>(round_clamped(x * 255, 255)); };
  if (hsv.saturation == 0) {
    uint8_t grey = channel(hsv.value / 100.0);
    return {grey, grey, grey};
  }
  double h = hsv.hue / 60.0, s = hsv.saturation / 100.0, v = hsv.value / 100.0;
  double p = (1 - s) * v;
  // Hue 360 would otherwise fall into the last sector with f = 0 and q = v, turning full red into
  // magenta.
  if (h == 6) return {channel(v), channel(p), channel(p)};
  int i = static_cast<int>(h);
  double f = h - i;
  double q = (1 - f * s) * v;
  double t = (1 - (1 - f) * s) * v;
  switch (i) {
    case 0:
      return {channel(v), channel(t), channel(p)};
    case 1:
      return {channel(q), channel(v), channel(p)};
    case 2:
      return {channel(p), channel(v), channel(t)};
    case 3:
      return {channel(p), channel(q), channel(v)};
    case 4:
      return {channel(t), channel(p), channel(v)};
    default:
      return {channel(v), channel(p), channel(q)};
  }
}

std::string Color::format_spec(Rgb rgb) {
  // Room for the number sign, six digits and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

// 65535 becomes 255, and 0x8080 becomes 128.
uint8_t Color::gdk_channel_to_byte(uint16_t channel) {
  return static_cast<uint8_t>(round_clamped(channel * 255.0 / 65535.0, 255));
}

void Color::derive_hsv() {
  Hsv hsv = rgb_to_hsv({red_, green_, blue_});
  hue_ = hsv.hue;
  saturation_ = hsv.saturation;
  value_ = hsv.value;
  spec_ = format_spec({red_, green_, blue_});
}

// HSV isn't recomputed from the rounded bytes, so the numbers a caller set read back unchanged.
void Color::derive_rgb() {
  Rgb rgb = hsv_to_rgb({hue_, saturation_, value_});
  red_ = rgb.red;
  green_ = rgb.green;
  blue_ = rgb.blue;
  spec_ = format_spec(rgb);
}

}  // namespace Data
