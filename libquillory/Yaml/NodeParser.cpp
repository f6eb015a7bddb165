/*
 * Reads node trees back into values and objects. populate_object hands each pair with a scalar key
 * to apply_property, which parses the value node for the property's type and sets the result if it
 * fits. parse_value_internal dispatches by type for YAML objects and otherwise by node kind;
 * children return through parse_value_supporting_entity_reference, where a scalar can stand for an
 * entity id. Values that cannot be read come back invalid, with the caller deciding whether to
 * skip them. The store is held by pointer and must outlive the parser; registered tags are shared
 * by all parsers.
 */
#include "libquillory/Yaml/NodeParser.h"

#include <glib.h>
#include <glibmm/error.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "libquillory/DataInterface.h"
#include "libquillory/Entity.h"
#include "libquillory/EntityProvider.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/CollectionAccess.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/MapAccess.h"
#include "libquillory/IYamlObject.h"
#include "libquillory/Yaml/Constants.h"

namespace Quillory::Yaml {

namespace {

using Tag = Constants::Tag;
using Helpers::IndirectGenerics::Gee::CollectionAccess;
using Helpers::IndirectGenerics::Gee::MapAccess;

// Allocated once and never freed, so the table stays usable during static destruction. It has no
// lock of its own.
std::unordered_map<std::string, Type>& tag_type_mappings() {
  static auto* mappings = new std::unordered_map<std::string, Type>();
  return *mappings;
}

// Filled once, on the first lookup of a tag that set_type_tag has not registered.
const std::unordered_map<std::string, Type>& predefined_types() {
  static const auto* types = new std::unordered_map<std::string, Type>{
      {Tag::get_MAP(), Type::from_name("GeeHashMap")},
      {Tag::get_SEQ(), Type::from_name("GeeArrayList")},
      {Tag::get_BOOL(), Type::fundamental_type(Fundamental::Boolean)},
      {Tag::get_FLOAT(), Type::fundamental_type(Fundamental::Double)},
      {Tag::get_INT(), Type::fundamental_type(Fundamental::Int)},
      {Tag::get_STR(), Type::fundamental_type(Fundamental::String)},
  };
  return *types;
}

// A missing tag and an unknown tag both give the invalid Type, which sends the caller to its
// default.
Type tag_type(const Node& node) {
  const std::optional<std::string>& tag = node.get_tag();
  return tag ? NodeParser::get_tag_type(*tag) : Type();
}

// The reading of the device's 32-bit strtol: leading blanks and a sign, digits up to the first
// other character, saturated at the int range.
int read_int(const std::string& text) {
  // For example, "12px" gives 12, text without leading digits gives 0, and "3000000000" gives
  // 2147483647.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT_MAX) {
    return INT_MAX;
  }
  if (value < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(value);
}

// Read wide and narrowed, so every "%u" text and "-1" (the largest value) read back on any device.
unsigned read_uint(const std::string& text) {
  // With a 32-bit unsigned, "-1" becomes 4294967295 through the conversion modulo 2^32; by the
  // same rule "4294967296" becomes 0 rather than saturating.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<unsigned>(static_cast<unsigned long long>(value));
}

// Always returns a valid date: text that cannot be parsed falls back to the local day of time 0,
// which is 1 January 1970 in UTC.
Glib::Date read_date(const std::string& text) {
  Glib::Date date;
  g_date_set_parse(date.gobj(), text.c_str());
  if (!g_date_valid(date.gobj())) {
    g_debug("NodeParser:132: Could not parse GDate from '%s'", text.c_str());
    g_date_set_time_t(date.gobj(), 0);
  }
  return date;
}

// Null covers three cases alike: no value, a value that is not an object, and an object value
// holding null.
std::shared_ptr<Object> existing_object(const Value& existing) {
  if (existing.is_valid() && existing.type().holds_object()) {
    return existing.get_object();
  }
  return nullptr;
}

}  // namespace

NodeParser::NodeParser(DataInterface& store) : store_(&store) {}

Type NodeParser::get_tag_type(std::string_view tag) {
  const std::string key(tag);
  const auto& own = tag_type_mappings();
  // Registered tags are searched first, so a registration can override a predefined tag.
  if (auto found = own.find(key); found != own.end()) {
    return found->second;
  }
  const auto& predefined = predefined_types();
  if (auto found = predefined.find(key); found != predefined.end()) {
    return found->second;
  }
  return Type();
}

void NodeParser::set_type_tag(Type type, std::string tag) {
  // Registering a tag again replaces its type for all parsers in the process.
  tag_type_mappings()[std::move(tag)] = type;
}

void NodeParser::populate_object(const MappingNode& node, Object& obj) {
  for (const MappingNode::Pair& pair : node.pairs()) {
    if (pair.key->as_scalar() != nullptr) {
      // The result is ignored on purpose of the loop: one property that fails does not stop the
      // rest. If two keys have the same text, both are applied, the later-created one last.
      apply_property(*pair.key, *pair.value, obj);
    }
  }
}

bool NodeParser::populate_object_property(const MappingNode& node, const Node& key_node,
                                          Object& obj) {
  if (key_node.as_scalar() == nullptr) {
    return false;
  }
  // The lookup is by node identity, so key_node must be the key held in this mapping; another
  // scalar with the same text finds nothing.
  const std::shared_ptr<Node> value_node = node.get(key_node);
  if (!value_node) {
    return false;
  }
  return apply_property(key_node, *value_node, obj);
}

bool NodeParser::apply_property(const Node& key_node, const Node& value_node, Object& obj) {
  // The key must be a scalar; both callers check this before the call.
  const std::string& name = key_node.as_scalar()->get_value();
  const Property* property = obj.get_type().find_property(name);
  if (property == nullptr) {
    g_debug("NodeParser:201: Parse error: property '%s' not found on type %s", name.c_str(),
            obj.get_type().name().c_str());
    return false;
  }
  if (!property->readable_and_writable()) {
    return false;
  }
  // Only objects (collections, maps, nested objects) are filled in place; for every other kind
  // the current value would only repeat the property's type.
  const Value current =
      property->value_type().holds_object() ? obj.get_property(*property) : Value();
  // Passing false for keep_existing makes an unsupported scalar come back invalid. Otherwise the
  // old value would pass the check below and the object's own handler would never be asked.
  Value result =
      parse_value_supporting_entity_reference(value_node, property->value_type(), current, false);
  if (result.is_valid() && result.holds_a(property->value_type())) {
    // An object filled in place is set again as well, so the property's setter runs in that case
    // too.
    obj.set_property(*property, std::move(result));
    return true;
  }
  if (auto* yaml_object = dynamic_cast<IYamlObject*>(&obj)) {
    if (yaml_object->apply_unhandled_value_node(value_node, property->name(), *this)) {
      return true;
    }
  }
  g_debug("NodeParser:216: Parse error: failed to parse property '%s' on type %s", name.c_str(),
          obj.get_type().name().c_str());
  return false;
}

Value NodeParser::parse_value_of_type(const Node& node, Type type, const Value& existing) {
  return parse_value_internal(node, type, existing, true);
}

// Without a type, the existing value decides; failing that, the node's tag, and for an untagged
// scalar a string.
Value NodeParser::parse_value(const Node& node, const Value& existing) {
  return parse_value_internal(node, Type(), existing, true);
}

bool NodeParser::parse_map_item_values(const MappingNode& mapping, const Node& key_node,
                                       Type key_type, Type value_type, Value& key, Value& value) {
  const std::shared_ptr<Node> value_node = mapping.get(key_node);
  if (!value_node) {
    return false;
  }
  Value k = parse_value_supporting_entity_reference(key_node, key_type, Value(), false);
  Value v = parse_value_supporting_entity_reference(*value_node, value_type, Value(), false);
  // key and value are written only after both sides pass, so on false the caller's variables are
  // unchanged. No existing instance is supplied, so a list or map type has nothing to be filled
  // into and fails here.
  if (!k.is_valid() || !k.holds_a(key_type) || !v.is_valid() || !v.holds_a(value_type)) {
    return false;
  }
  key = std::move(k);
  value = std::move(v);
  return true;
}

Value NodeParser::parse_value_internal(const Node& node, Type type, const Value& existing,
                                       bool keep_existing) {
  // The existing value overrides the requested type, and an actual object goes by its own class,
  // which may be derived from the declared one.
  if (existing.is_valid()) {
    const std::shared_ptr<Object> object = existing_object(existing);
    type = object ? object->get_type() : existing.type();
  }
  // Tested before the node's kind, because such an object reads its node itself, whether that is a
  // scalar, sequence or mapping.
  if (type.is_valid() && type.is_a(IYamlObject::static_type())) {
    std::shared_ptr<Object> object = existing_object(existing);
    if (!object) {
      object = type.create();
    }
    if (auto* yaml_object = dynamic_cast<IYamlObject*>(object.get())) {
      yaml_object->apply_yaml_node(node, *this);
    }
    return Value::from_object(type, std::move(object));
  }
  if (const SequenceNode* sequence = node.as_sequence()) {
    return parse_sequence(*sequence, type, existing);
  }
  if (const MappingNode* mapping = node.as_mapping()) {
    return parse_mapping(*mapping, type, existing);
  }
  if (const ScalarNode* scalar = node.as_scalar()) {
    return parse_scalar(*scalar, type, existing, keep_existing);
  }
  // Reached by a node of none of the three kinds, such as the empty node, which leaves the
  // existing value unchanged.
  return existing;
}

Value NodeParser::parse_value_supporting_entity_reference(const Node& node, Type type,
                                                          const Value& existing,
                                                          bool keep_existing) {
  const ScalarNode* scalar = node.as_scalar();
  // Only a scalar can be an id. An entity written out as a mapping goes the ordinary way and is
  // filled from its properties.
  if (scalar == nullptr || !type.is_valid() || !type.is_a(Entity::static_type())) {
    return parse_value_internal(node, type, existing, keep_existing);
  }
  const std::string& id = scalar->get_value();
  // A provider has the last word for its type: an id it does not know gives an invalid value, and
  // the store is not asked to load it.
  if (const std::shared_ptr<EntityProvider> provider = store_->get_provider(type)) {
    std::shared_ptr<Entity> entity = provider->get_entity(id);
    if (!entity) {
      return Value();
    }
    return Value::from_object(type, std::move(entity));
  }
  try {
    return Value::from_object(type, store_->load_internal(id, std::nullopt, type));
  } catch (const Glib::Error& error) {
    // A failed load is turned into an invalid value, so it costs this one reference and not the
    // whole tree.
    g_debug("NodeParser:292: Error loading %s entity id %s: %s", type.name().c_str(), id.c_str(),
            error.what());
    return Value();
  }
}

Value NodeParser::parse_sequence(const SequenceNode& node, Type type, const Value& existing) {
  if (existing.is_valid()) {
    const std::shared_ptr<Object> object = existing_object(existing);
    type = object ? object->get_type() : existing.type();
  }
  if (!type.is_valid()) {
    type = tag_type(node);
  }
  // An unknown type is treated as a collection too. Either way an instance is needed, because the
  // element type is read from it and creating a new one would not reveal it.
  if (!type.is_valid() || type.is_a(CollectionAccess::static_type())) {
    const std::shared_ptr<Object> object = existing_object(existing);
    auto* collection = dynamic_cast<CollectionAccess*>(object.get());
    if (collection == nullptr) {
      g_debug(
          "NodeParser:244: No instance of generic type %s given. Element type cannot be "
          "determined without an instance.",
          type.is_valid() ? type.name().c_str() : "GeeArrayList");
      return Value();
    }
    const Type element_type = collection->element_type();
    for (const std::shared_ptr<Node>& item : node.items()) {
      const Value value =
          parse_value_supporting_entity_reference(*item, element_type, Value(), true);
      // Items that cannot be read are skipped, and the collection is not cleared first: for a list
      // of entities holding A, the items B, an unknown id and C add just B and C.
      if (value.is_valid() && value.holds_a(element_type)) {
        collection->add_value(value);
      }
    }
    return Value::from_object(type, object);
  }
  // Combines the nicks by OR, so with a=1, b=2 and ab=3 the sequence a, b, ab gives 3 again.
  // Unknown nicks and items that are not scalars add nothing.
  if (type.is_flags()) {
    uint64_t flags = 0;
    for (const std::shared_ptr<Node>& item : node.items()) {
      if (const ScalarNode* scalar = item->as_scalar()) {
        if (const EnumMember* member = type.member_by_nick(scalar->get_value())) {
          flags |= static_cast<uint64_t>(member->value);
        }
      }
    }
    return Value::from_flags(type, flags);
  }
  g_debug("NodeParser:266: Unsupported sequence type: %s", type.name().c_str());
  return Value();
}

Value NodeParser::parse_mapping(const MappingNode& node, Type type, const Value& existing) {
  if (existing.is_valid()) {
    const std::shared_ptr<Object> object = existing_object(existing);
    type = object ? object->get_type() : existing.type();
  }
  if (!type.is_valid()) {
    type = tag_type(node);
  }
  // Same rule as for sequences: the key and value types come from an existing map, so without one
  // nothing can be read.
  if (!type.is_valid() || type.is_a(MapAccess::static_type())) {
    const std::shared_ptr<Object> object = existing_object(existing);
    auto* map = dynamic_cast<MapAccess*>(object.get());
    if (map == nullptr) {
      g_debug(
          "NodeParser:164: No instance of generic type %s given. Element type cannot be "
          "determined without an instance.",
          type.is_valid() ? type.name().c_str() : "GeeHashMap");
      return Value();
    }
    const Type key_type = map->key_type();
    const Type value_type = map->value_type();
    for (const MappingNode::Pair& pair : node.pairs()) {
      const Value key = parse_value_supporting_entity_reference(*pair.key, key_type, Value(), true);
      const Value value =
          parse_value_supporting_entity_reference(*pair.value, value_type, Value(), true);
      // A pair is stored only if both sides were read and fit; otherwise the whole pair is skipped
      // and the loop goes on.
      if (key.is_valid() && key.holds_a(key_type) && value.is_valid() &&
          value.holds_a(value_type)) {
        map->set_value(key, value);
      }
    }
    return Value::from_object(type, object);
  }
  if (type.is_object()) {
    // An existing object is updated in place, so properties the mapping does not mention keep
    // their values; a new one is created only when there is none.
    std::shared_ptr<Object> object = existing_object(existing);
    if (!object) {
      object = type.create();
    }
    if (!object) {
      g_debug("NodeParser:185: Unsupported mapping type: %s", type.name().c_str());
      return Value();
    }
    populate_object(node, *object);
    return Value::from_object(type, std::move(object));
  }
  g_debug("NodeParser:185: Unsupported mapping type: %s", type.name().c_str());
  return Value();
}

Value NodeParser::parse_scalar(const ScalarNode& node, Type type, const Value& existing,
                               bool keep_existing) {
  // The caller's type comes first, then the tag, then string: an untagged "12" with no type stays
  // the text "12", while the integer tag turns it into the number 12.
  if (!type.is_valid()) {
    type = tag_type(node);
  }
  if (!type.is_valid()) {
    type = Type::fundamental_type(Fundamental::String);
  }
  // Checked before the text is read, so whatever text a null-tagged scalar has is ignored, and the
  // result is a value of the type with no content set.
  if (node.get_tag() == Tag::get_NULL()) {
    return Value(type);
  }
  const std::string& text = node.get_value();
  switch (type.fundamental()) {
    // The counterpart of the single scalar that NodeBuilder writes when exactly one flag member
    // matches.
    case Fundamental::Flags: {
      const EnumMember* member = type.member_by_nick(text);
      return Value::from_flags(type, member ? static_cast<uint64_t>(member->value) : 0);
    }
    case Fundamental::Enum: {
      const EnumMember* member = type.member_by_nick(text);
      // An unknown nick gives 0 and not an invalid value, so a property with it is still set and
      // the owner's fallback is not asked.
      return Value::from_enum(type, member ? member->value : 0);
    }
    case Fundamental::String:
      return Value::from_string(text);
    case Fundamental::Int:
      return Value::from_int(read_int(text));
    case Fundamental::UInt:
      return Value::from_uint(read_uint(text));
    case Fundamental::Boolean:
      // The comparison is exact: "True", "yes" and "1" all read as false.
      return Value::from_bool(text == "true");
    case Fundamental::Double:
      // Uses a point as the decimal sign in every locale; text that does not start with a number
      // gives 0.
      return Value::from_double(g_ascii_strtod(text.c_str(), nullptr));
    case Fundamental::Date:
      return Value::from_date(read_date(text));
    default:
      // Kinds without a case above, such as Int64 or Float, end here. keep_existing lets a direct
      // caller get the old value back, while apply_property needs the invalid one to reach its
      // fallback.
      if (keep_existing && existing.is_valid()) {
        return existing;
      }
      return Value();
  }
}

}  // namespace Quillory::Yaml
