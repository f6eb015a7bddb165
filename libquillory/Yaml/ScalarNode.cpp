/*
 * Moves scalars between libyaml events and nodes, carrying bytes that are not UTF-8 as base64.
 * Both ways in, from_event and from_raw, end in read_scalar, which unwraps base64 where the tag
 * calls for it. Both ways out, get_event and the static create_raw_event, test the value with
 * is_text first and wrap it when that fails. A node built from well-formed base64 thus holds the
 * decoded bytes, and the encoded form exists only in events.
 */
#include "libquillory/Yaml/ScalarNode.h"

#include <glib.h>

#include <cstring>

#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/EmptyScalarNode.h"
#include "libquillory/Yaml/Events/RawEvent.h"
#include "libquillory/Yaml/Events/Scalar.h"

namespace Quillory::Yaml {

namespace {

// An absent anchor or tag stays distinct from an empty one: null gives nullopt, "" gives an
// engaged empty string.
std::optional<std::string> optional_text(const yaml_char_t* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text));
}

bool is_base64_letter(char c) { return g_ascii_isalnum(c) || c == '+' || c == '/'; }

// The letters of a base64 text without the blanks and line breaks a YAML text may put between
// them; none unless the rest is well formed (groups of four, '=' only as the last group's padding).
std::optional<std::string> base64_letters(const std::string& text) {
  std::string letters;
  letters.reserve(text.size());
  std::size_t padding = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    // A letter after any '=' is refused in the branch below, so counting is enough to know that
    // the padding comes last.
    if (c == '=') {
      ++padding;
    } else if (!is_base64_letter(c) || padding > 0) {
      return std::nullopt;
    }
    letters += c;
  }
  // "QQ==" passes with four characters and padding 2; "QQ=" fails on its length and "Q===" on its
  // padding. An empty text passes and decodes to an empty value.
  if (letters.size() % 4 != 0 || padding > 2) return std::nullopt;
  return letters;
}

// The bytes a !!binary scalar holds, up to the first NUL as for every other value; none when its
// text is not base64, and the scalar is then kept as it stands.
std::optional<std::string> decode_binary(const std::optional<std::string>& tag,
                                         const std::string& text) {
  if (!tag || *tag != Constants::Tag::get_BINARY()) return std::nullopt;
  // Checked before decoding because g_base64_decode reports no error: it skips characters it does
  // not know and would return altered bytes.
  const std::optional<std::string> letters = base64_letters(text);
  if (!letters) return std::nullopt;
  gsize length = 0;
  guchar* bytes = g_base64_decode(letters->c_str(), &length);
  std::string value(reinterpret_cast<const char*>(bytes), length);
  g_free(bytes);
  // Bytes 41 00 42 become "A".
  value.resize(std::strlen(value.c_str()));
  return value;
}

// A read scalar: one that held bytes comes back as the plain string scalar it was built as.
std::shared_ptr<ScalarNode> read_scalar(std::optional<std::string> anchor,
                                        std::optional<std::string> tag, std::string value,
                                        bool is_plain_implicit, bool is_quoted_implicit,
                                        ScalarStyle style) {
  // decode_binary only reads tag and value, so both are still whole when the fallback below moves
  // them. Decoded bytes get the constructor's default flags and style, since those of the event
  // described the base64 text.
  if (std::optional<std::string> bytes = decode_binary(tag, value)) {
    return std::make_shared<ScalarNode>(std::move(anchor), Constants::Tag::get_STR(),
                                        std::move(*bytes), true, false, ScalarStyle::ANY);
  }
  return std::make_shared<ScalarNode>(std::move(anchor), std::move(tag), std::move(value),
                                      is_plain_implicit, is_quoted_implicit, style);
}

// libyaml itself lets encoded surrogates and code points above U+10FFFF through, and its reader
// then refuses the file; GLib's test does not.
bool is_text(const std::string& value) { return g_utf8_validate(value.c_str(), -1, nullptr); }

// Encodes up to the first NUL, the same stretch is_text examined. The single byte E9 gives "6Q==".
std::string binary_text(const std::string& value) {
  gchar* encoded =
      g_base64_encode(reinterpret_cast<const guchar*>(value.c_str()), std::strlen(value.c_str()));
  std::string text(encoded);
  g_free(encoded);
  return text;
}

}  // namespace

ScalarNode::ScalarNode(std::optional<std::string> anchor, std::optional<std::string> tag,
                       std::string value, bool is_plain_implicit, bool is_quoted_implicit,
                       ScalarStyle style)
    : Node(std::move(anchor), std::move(tag)),
      value_(std::move(value)),
      is_plain_implicit_(is_plain_implicit),
      is_quoted_implicit_(is_quoted_implicit),
      style_(style) {}

std::shared_ptr<ScalarNode> ScalarNode::from_event(const Events::Scalar& event) {
  return read_scalar(event.get_anchor(), event.get_tag(), event.get_value(),
                     event.get_is_plain_implicit(), event.get_is_quoted_implicit(),
                     event.get_style());
}

// Copies every string out of raw, which stays the caller's to delete. The type is tested first
// because raw.data is a union, and its scalar member means something only for a scalar event.
std::shared_ptr<ScalarNode> ScalarNode::from_raw(const yaml_event_s& raw) {
  if (raw.type != YAML_SCALAR_EVENT) {
    g_critical("ScalarNode::from_raw: assertion 'event->type == YAML_SCALAR_EVENT' failed");
    return nullptr;
  }
  const auto& data = raw.data.scalar;
  return read_scalar(optional_text(data.anchor), optional_text(data.tag),
                     std::string(data.value ? reinterpret_cast<const char*>(data.value) : ""),
                     data.plain_implicit != 0, data.quoted_implicit != 0,
                     static_cast<ScalarStyle>(data.style));
}

std::shared_ptr<Events::Event> ScalarNode::get_event() const {
  // With both implicit flags false the emitter has to write the tag; without it a reader would
  // take the base64 for an ordinary string. The anchor is kept so that aliases still find the
  // scalar. Bytes 63 61 66 E9 go out as "Y2Fm6Q==" and read_scalar turns them back into the same
  // four bytes.
  if (!is_text(value_)) {
    return std::make_shared<Events::Scalar>(get_anchor(), Constants::Tag::get_BINARY(),
                                            binary_text(value_), false, false, ScalarStyle::ANY);
  }
  return std::make_shared<Events::Scalar>(get_anchor(), get_tag(), value_, is_plain_implicit_,
                                          is_quoted_implicit_, style_);
}

void ScalarNode::create_raw_event(yaml_event_s& raw) const {
  create_raw_event(raw, get_anchor(), get_tag(), value_, is_plain_implicit_, is_quoted_implicit_,
                   style_);
}

void ScalarNode::create_raw_event(yaml_event_s& raw, const std::optional<std::string>& anchor,
                                  const std::optional<std::string>& tag, const std::string& value,
                                  bool is_plain_implicit, bool is_quoted_implicit,
                                  ScalarStyle style) {
  // Overwrites raw without freeing it, so raw must not hold an event still waiting to be deleted.
  // An initializer that fails leaves its event untouched, and the zeroed one then reads as
  // YAML_NO_EVENT.
  std::memset(&raw, 0, sizeof raw);
  if (!is_text(value)) {
    // These locals need to last only for the call, since libyaml makes its own copies of the
    // strings.
    const std::string binary_tag = Constants::Tag::get_BINARY();
    const std::string text = binary_text(value);
    yaml_scalar_event_initialize(&raw, Events::RawEvent::text(anchor),
                                 Events::RawEvent::text(binary_tag), Events::RawEvent::text(text),
                                 static_cast<int>(text.size()), false, false,
                                 YAML_ANY_SCALAR_STYLE);
    return;
  }
  // The length stops at the NUL where is_text stopped, so libyaml is given no byte of the value
  // that went unchecked.
  yaml_scalar_event_initialize(&raw, Events::RawEvent::text(anchor), Events::RawEvent::text(tag),
                               Events::RawEvent::text(value),
                               static_cast<int>(std::strlen(value.c_str())), is_plain_implicit,
                               is_quoted_implicit, static_cast<yaml_scalar_style_t>(style));
}

// One node shared by all callers. The pointer is allocated on first use and never deleted, so the
// returned reference stays valid even while other statics are being destroyed at exit.
const std::shared_ptr<ScalarNode>& ScalarNode::get_empty() {
  static const auto* empty = new std::shared_ptr<ScalarNode>(std::make_shared<EmptyScalarNode>());
  return *empty;
}

}  // namespace Quillory::Yaml
