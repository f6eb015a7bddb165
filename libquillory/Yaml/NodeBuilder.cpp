/*
 * Walks values recursively and creates the nodes that describe them. build_value_internal chooses
 * between object, flags and scalar, while nested values first pass
 * build_value_supporting_entity_reference, which swaps an entity for its id. Property values take
 * one more layer, which turns to the owning object when the type is unsupported. Errors travel as
 * RuntimeError through all levels, logged and rethrown on the way. A null node pointer means "no
 * node" and differs from the null scalar, which is a real node.
 */
#include "libquillory/Yaml/NodeBuilder.h"

#include <glib.h>

#include <cinttypes>
#include <cstdio>

#include "libquillory/Entity.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/CollectionAccess.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/MapAccess.h"
#include "libquillory/IYamlObject.h"
#include "libquillory/RuntimeError.h"
#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/DoubleFormat.h"

namespace Quillory::Yaml {

namespace {

using Tag = Constants::Tag;
using Helpers::IndirectGenerics::Gee::CollectionAccess;
using Helpers::IndirectGenerics::Gee::MapAccess;

// The output must fit in 63 characters, because snprintf returns the full length even when it cuts
// the text. The callers here format at most a 64-bit integer, whose longest form,
// -9223372036854775808, takes 20.
template <class... Args>
std::string format(const char* format, Args... args) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, args...);
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string format_date(const Glib::Date& date) {
  // g_date_strftime requires a valid date, so an invalid one is answered with empty text before
  // the call.
  if (!g_date_valid(date.gobj())) {
    return std::string();
  }
  char buffer[64];
  const gsize length = g_date_strftime(buffer, sizeof buffer, "%x", date.gobj());
  return std::string(buffer, length);
}

// The nick is the text NodeParser looks up with member_by_nick, so it has to be written unchanged.
std::shared_ptr<ScalarNode> member_scalar(const EnumMember& member) {
  return std::make_shared<ScalarNode>(std::nullopt, Tag::get_STR(), member.nick, true, false,
                                      ScalarStyle::ANY);
}

// Writes each member whose bits are all set, so combined members appear beside their parts: with
// a=1, b=2 and ab=3, flags 3 gives the sequence a, b, ab, while flags 1 gives the plain scalar a.
// No match gives an empty sequence. A member of value 0 matches whatever the flags are. NodeParser
// reads both the scalar and the sequence form.
std::shared_ptr<Node> build_flags(const Value& value) {
  const uint64_t flags = value.get_flags();
  auto sequence =
      std::make_shared<SequenceNode>(std::nullopt, std::nullopt, true, SequenceStyle::ANY);
  std::shared_ptr<ScalarNode> only;
  for (const EnumMember& member : value.type().members()) {
    const uint64_t bits = static_cast<uint64_t>(member.value);
    if ((flags & bits) == bits) {
      only = member_scalar(member);
      sequence->add(only);
    }
  }
  // With exactly one match, only still points at that match, and the sequence around it is
  // dropped.
  if (sequence->item_count() == 1) {
    return only;
  }
  return sequence;
}

}  // namespace

std::shared_ptr<ScalarNode> NodeBuilder::value_scalar(const char* tag,
                                                      std::optional<std::string> text) {
  // Null text replaces the requested tag as well; empty text stays an ordinary scalar with its own
  // tag.
  if (!text) {
    return null_scalar();
  }
  return std::make_shared<ScalarNode>(std::nullopt, tag, std::move(*text), true, false,
                                      ScalarStyle::ANY);
}

// NodeParser recognizes null by this tag and not by the empty text, so the tag must stay on the
// node.
std::shared_ptr<ScalarNode> NodeBuilder::null_scalar() {
  return std::make_shared<ScalarNode>(std::nullopt, Tag::get_NULL(), std::string(), false, false,
                                      ScalarStyle::PLAIN);
}

std::shared_ptr<Node> NodeBuilder::build_yaml_object(const IYamlObject& yaml_object) const {
  return yaml_object.build_yaml_node(*this);
}

std::shared_ptr<Node> NodeBuilder::build_value(const Value& value) const {
  try {
    return build_value_internal(value);
  } catch (const RuntimeError& error) {
    g_debug("NodeBuilder:255: %s", error.what());
    throw;
  }
}

std::shared_ptr<MappingNode> NodeBuilder::build_object_mapping(const Object& obj) const {
  auto mapping = std::make_shared<MappingNode>(std::nullopt, std::nullopt, true, MappingStyle::ANY);
  populate_object_mapping(*mapping, obj);
  return mapping;
}

void NodeBuilder::populate_object_mapping(MappingNode& node, const Object& obj) const {
  for (const Property* property : obj.get_type().list_properties()) {
    add_object_mapping(node, obj, *property);
  }
}

bool NodeBuilder::add_object_mapping(MappingNode& node, const Object& obj,
                                     const Property& property) const {
  if (!property.readable_and_writable()) {
    return false;
  }
  // The key node is made before the value node: pairs are written in key creation order.
  auto key = value_scalar(Tag::get_STR(), property.name());
  const Value value = obj.get_property(property);
  std::shared_ptr<Node> value_node = build_value_assert_supporting_entity_reference(value, &obj);
  // A null object that is not an entity gives no node, and the key made above is dropped with it.
  // A null string or null entity gives the null scalar instead, so its pair is kept.
  if (value_node) {
    node.set(std::move(key), std::move(value_node));
  }
  return true;
}

void NodeBuilder::add_sequence_value(SequenceNode& node, const Value& value) const {
  std::shared_ptr<Node> item;
  try {
    // The item is complete before node is touched, so a throw leaves the sequence as it was.
    item = build_value_supporting_entity_reference(value);
  } catch (const RuntimeError& error) {
    g_debug("NodeBuilder:271: %s", error.what());
    throw;
  }
  node.add(std::move(item));
}

void NodeBuilder::add_mapping_values(MappingNode& node, const Value& key,
                                     const Value& value) const {
  std::shared_ptr<Node> key_node;
  std::shared_ptr<Node> value_node;
  try {
    key_node = build_value_supporting_entity_reference(key);
    value_node = build_value_supporting_entity_reference(value);
  } catch (const RuntimeError& error) {
    g_debug("NodeBuilder:44: %s", error.what());
    throw;
  }
  // Reached only when both sides were built, so a throw adds no half pair. If either side is a
  // null object that is not an entity, its node is null and set refuses the pair with a critical
  // message.
  node.set(std::move(key_node), std::move(value_node));
}

// Objects and flags have to be taken out first, because build_scalar has no case for them and
// would throw.
std::shared_ptr<Node> NodeBuilder::build_value_internal(const Value& value) const {
  const Type type = value.type();
  if (type.holds_object()) {
    return build_object(value);
  }
  if (type.is_flags()) {
    return build_flags(value);
  }
  return build_scalar(value);
}

// The order of the tests matters: a class that builds its own node keeps that right even if it is
// also a map or collection, and the property mapping is the last resort for plain objects.
std::shared_ptr<Node> NodeBuilder::build_object(const Value& value) const {
  const std::shared_ptr<Object>& object = value.get_object();
  if (!object) {
    return nullptr;
  }
  if (auto* yaml_object = dynamic_cast<const IYamlObject*>(object.get())) {
    return yaml_object->build_yaml_node(*this);
  }
  if (auto* map = dynamic_cast<const MapAccess*>(object.get())) {
    auto mapping =
        std::make_shared<MappingNode>(std::nullopt, std::nullopt, true, MappingStyle::ANY);
    const std::vector<Value> keys = map->get_keys();
    mapping->reserve(keys.size());
    for (const Value& key : keys) {
      // Keys are created one per turn in the map's order, so freshly built keys rise in creation
      // number and set can append them without a search.
      std::shared_ptr<Node> key_node = build_value_supporting_entity_reference(key);
      std::shared_ptr<Node> value_node =
          build_value_supporting_entity_reference(map->get_value(key));
      mapping->set(std::move(key_node), std::move(value_node));
    }
    return mapping;
  }
  if (auto* collection = dynamic_cast<const CollectionAccess*>(object.get())) {
    auto sequence =
        std::make_shared<SequenceNode>(std::nullopt, std::nullopt, true, SequenceStyle::ANY);
    const std::vector<Value> items = collection->get_values();
    sequence->reserve(items.size());
    for (const Value& item : items) {
      sequence->add(build_value_supporting_entity_reference(item));
    }
    return sequence;
  }
  return build_object_mapping(*object);
}

std::shared_ptr<Node> NodeBuilder::build_scalar(const Value& value) const {
  const Type type = value.type();
  switch (value.fundamental()) {
    case Fundamental::Enum: {
      // A number that matches no member is written in decimal, so 7 without a member becomes "7",
      // still under the string tag.
      const EnumMember* member = type.member_by_value(value.get_enum());
      return value_scalar(Tag::get_STR(),
                          member ? member->nick : format("%" PRId64, value.get_enum()));
    }
    case Fundamental::String:
      return value_scalar(Tag::get_STR(), value.get_string());
    case Fundamental::Char:
      // A Char becomes the character itself, while the UChar below becomes its number: 'A' gives
      // "A" in the first case and "65" in the second.
      return value_scalar(Tag::get_STR(), std::string(1, value.get_char()));
    case Fundamental::UChar:
      return value_scalar(Tag::get_STR(), format("%hhu", value.get_uchar()));
    case Fundamental::Boolean:
      return value_scalar(Tag::get_BOOL(), value.get_bool() ? "true" : "false");
    case Fundamental::Int:
      return value_scalar(Tag::get_INT(), format("%i", value.get_int()));
    case Fundamental::UInt:
      return value_scalar(Tag::get_INT(), format("%u", value.get_uint()));
    case Fundamental::Long:
      return value_scalar(Tag::get_INT(), format("%li", value.get_long()));
    case Fundamental::ULong:
      return value_scalar(Tag::get_INT(), format("%lu", value.get_ulong()));
    case Fundamental::Int64:
      return value_scalar(Tag::get_INT(),
                          format("%lli", static_cast<long long>(value.get_int64())));
    case Fundamental::UInt64:
      return value_scalar(Tag::get_INT(),
                          format("%llu", static_cast<unsigned long long>(value.get_uint64())));
    case Fundamental::Float: {
      // Locale-independent, unlike printf's %g.
      char buffer[G_ASCII_DTOSTR_BUF_SIZE];
      // %g keeps six significant digits, so the float 0.1, which widens to about 0.10000000149, is
      // written as 0.1, and 1234567 as 1.23457e+06.
      g_ascii_formatd(buffer, sizeof buffer, "%g", static_cast<double>(value.get_float()));
      return value_scalar(Tag::get_FLOAT(), std::string(buffer));
    }
    case Fundamental::Double:
      return value_scalar(Tag::get_FLOAT(), format_double(value.get_double()));
    case Fundamental::TypeValue: {
      // An invalid held type has no name to write and becomes the null scalar.
      const Type held = value.get_gtype();
      return value_scalar(Tag::get_STR(),
                          held.is_valid() ? std::optional<std::string>(held.name()) : std::nullopt);
    }
    case Fundamental::Date:
      return value_scalar(Tag::get_TIMESTAMP(), format_date(value.get_date()));
    default:
      // For a property value this throw is what makes
      // build_value_assert_supporting_entity_reference ask the owner.
      throw RuntimeError(RuntimeError::INVALID, "Unsupported type: " + type.name());
  }
}

// The test is on the value's type, not on the object inside, so a null entity also ends here and
// becomes the null scalar. An entity without an id is asked to generate one, since the reference
// would otherwise name nothing.
std::shared_ptr<Node> NodeBuilder::build_value_supporting_entity_reference(
    const Value& value) const {
  if (value.type().is_a(Entity::static_type())) {
    const auto entity = value.get_object_as<Entity>();
    std::optional<std::string> id;
    if (entity) {
      id = entity->get_id();
      if (!id) {
        id = entity->generate_id();
      }
    }
    return value_scalar(Tag::get_STR(), std::move(id));
  }
  return build_value_internal(value);
}

// The error may come from deep inside the value, such as one unsupported item in a list; the owner
// is then offered the whole property value, not that item. A null owner, one that is no
// IYamlObject, or one that returns null lets the original exception go on.
std::shared_ptr<Node> NodeBuilder::build_value_assert_supporting_entity_reference(
    const Value& value, const Object* owner) const {
  try {
    return build_value_supporting_entity_reference(value);
  } catch (const RuntimeError& error) {
    if (auto* yaml_owner = dynamic_cast<const IYamlObject*>(owner)) {
      if (std::shared_ptr<Node> node = yaml_owner->build_unhandled_value_node(*this, value)) {
        return node;
      }
    }
    g_debug("NodeBuilder:271: %s", error.what());
    throw;
  }
}

}  // namespace Quillory::Yaml
