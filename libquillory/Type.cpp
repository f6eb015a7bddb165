/*
 * Keeps the process-wide registry of types and answers queries made through Type handles.
 * register_type() turns a TypeSpec into a TypeData, copying the parent's interfaces and properties
 * into it, so property lookups later need no walk up the parents. A parent must therefore be fully
 * registered before its children, and what it holds at that moment is what they inherit. Item
 * types of containers are the exception: they are resolved on the first query and then cached. A
 * Type is only a pointer to its TypeData, so two handles are equal when they point at the same
 * record.
 */
#include "libquillory/Type.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <typeindex>
#include <unordered_map>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Object.h"
#include "libquillory/Property.h"
#include "libquillory/Value.h"

namespace Quillory {

namespace Detail {

// The record behind a Type handle. Its address is the type's identity and is held by handles,
// child types and registry maps, so a record must neither move nor be freed once registered.
struct TypeData {
  std::string name;
  Fundamental fundamental = Fundamental::Invalid;
  const TypeData* parent = nullptr;
  bool abstract = false;
  bool generic_instance = false;
  std::vector<Type> interfaces;  // objects: all implemented; interfaces: all prerequisites
  std::vector<EnumMember> members;
  uint64_t flags_mask = 0;
  std::vector<std::unique_ptr<Property>> own_properties;
  // Inherited properties come first and point into an ancestor's own_properties; the rest point
  // into this type's. The index keys are views of the names stored in those Property objects, so
  // the objects must outlive the index.
  std::vector<const Property*> properties;
  std::unordered_map<std::string_view, const Property*> property_index;
  std::function<std::shared_ptr<Object>()> factory;
  TypeFunction element_fn = nullptr;
  TypeFunction key_fn = nullptr;
  TypeFunction value_fn = nullptr;
  // Mutable because handles and parent links are const pointers, yet the first query has to fill
  // these in.
  mutable Type element;
  mutable Type key;
  mutable Type value;
  mutable bool item_types_resolved = false;

  void resolve_item_types() const {
    if (item_types_resolved) {
      return;
    }
    // Set before the functions run, so a function that asks for this type's item types again
    // returns at once instead of recursing without end.
    item_types_resolved = true;
    if (element_fn != nullptr) {
      element = element_fn();
    } else if (parent != nullptr) {
      parent->resolve_item_types();
      element = parent->element;
    }
    // Key and value are inherited as a pair: a type that sets just one of them gets an invalid
    // type for the other, not its parent's.
    if (key_fn != nullptr || value_fn != nullptr) {
      key = key_fn != nullptr ? key_fn() : Type();
      value = value_fn != nullptr ? value_fn() : Type();
    } else if (parent != nullptr) {
      parent->resolve_item_types();
      key = parent->key;
      value = parent->value;
    }
  }
};

namespace {

struct Registry {
  std::vector<std::unique_ptr<TypeData>> types;
  // The keys are views of TypeData::name. The records sit on the heap behind unique_ptr, so growth
  // of the types vector leaves the views valid.
  std::unordered_map<std::string_view, const TypeData*> by_name;
  std::unordered_map<std::type_index, const TypeData*> by_cpp;
  // Indexed by the enum's number, and sized on TypeValue being the last enumerator; a kind added
  // after it would fall outside. The Invalid and Object slots stay null.
  std::array<const TypeData*, static_cast<size_t>(Fundamental::TypeValue) + 1> fundamentals{};

  // Fills in the built-in types, which have no parent. "GObject" is not among them, since
  // Object::static_type() supplies it.
  Registry() {
    static constexpr struct {
      Fundamental kind;
      const char* name;
      bool abstract;
    } kFundamentals[] = {
        {Fundamental::Interface, "GInterface", true},
        {Fundamental::Char, "gchar", false},
        {Fundamental::UChar, "guchar", false},
        {Fundamental::Boolean, "gboolean", false},
        {Fundamental::Int, "gint", false},
        {Fundamental::UInt, "guint", false},
        {Fundamental::Long, "glong", false},
        {Fundamental::ULong, "gulong", false},
        {Fundamental::Int64, "gint64", false},
        {Fundamental::UInt64, "guint64", false},
        {Fundamental::Enum, "GEnum", true},
        {Fundamental::Flags, "GFlags", true},
        {Fundamental::Float, "gfloat", false},
        {Fundamental::Double, "gdouble", false},
        {Fundamental::String, "gchararray", false},
        {Fundamental::Date, "GDate", false},
        {Fundamental::TypeValue, "GType", false},
    };
    for (const auto& f : kFundamentals) {
      auto data = std::make_unique<TypeData>();
      data->name = f.name;
      data->fundamental = f.kind;
      data->abstract = f.abstract;
      fundamentals[static_cast<size_t>(f.kind)] = data.get();
      by_name.emplace(data->name, data.get());
      types.push_back(std::move(data));
    }
  }
};

// Leaked on purpose: types live until the process ends, and no destructor runs at exit.
Registry& registry() {
  static Registry* instance = new Registry();
  return *instance;
}

const std::vector<Type>& empty_types() {
  static const auto* empty = new std::vector<Type>();
  return *empty;
}

// Keeps the first position of a repeated type, which is how inherited interfaces stay ahead of a
// class's own.
void add_unique(std::vector<Type>& list, Type type) {
  if (std::find(list.begin(), list.end(), type) == list.end()) {
    list.push_back(type);
  }
}

}  // namespace

Type register_type(TypeSpec&& spec) {
  Registry& reg = registry();
  auto data = std::make_unique<TypeData>();
  data->name = std::move(spec.name);
  data->fundamental = spec.fundamental;
  data->parent = spec.parent.data();
  data->abstract = spec.abstract;
  data->generic_instance = spec.generic_instance;
  // An abstract type drops any factory it was given, so create() yields nullptr for it.
  data->factory = spec.abstract ? nullptr : std::move(spec.factory);
  data->element_fn = spec.element_type;
  data->key_fn = spec.key_type;
  data->value_fn = spec.value_type;
  // The handle is usable before the record joins the registry, because moving the unique_ptr later
  // does not change the address. The properties below need it as their owner.
  const Type self(data.get());

  if (data->parent != nullptr) {
    const Type parent(data->parent);
    if (parent.fundamental() == Fundamental::Object) {
      data->interfaces = parent.interfaces();
    }
  }
  for (Type iface : spec.interfaces) {
    if (!iface.is_interface()) {
      g_critical("Type %s: %s is not an interface type", data->name.c_str(), iface.name().c_str());
      continue;
    }
    add_unique(data->interfaces, iface);
    // One level is enough, as each interface's list was already flattened when it registered: if B
    // requires A, a class naming only B gets B, then A. Object is also a prerequisite but is not
    // an interface, so the test skips it.
    for (Type prerequisite : iface.prerequisites()) {
      if (prerequisite.is_interface()) {
        add_unique(data->interfaces, prerequisite);
      }
    }
  }
  if (data->fundamental == Fundamental::Interface) {
    // is_a() finds Object in this list when asked about an interface type.
    add_unique(data->interfaces, Object::static_type());
  }

  data->members = std::move(spec.members);
  for (const EnumMember& member : data->members) {
    // Members 1, 2 and 4 give a mask of 7.
    data->flags_mask |= static_cast<uint64_t>(member.value);
  }

  if (data->parent != nullptr) {
    data->properties = data->parent->properties;
    data->property_index = data->parent->property_index;
  }
  for (PropertySpec& p : spec.properties) {
    auto property =
        std::make_unique<Property>(std::move(p.name), p.fixed_value_type, p.value_type, self,
                                   std::move(p.getter), std::move(p.setter), std::move(p.options));
    const Property* raw = property.get();
    // emplace leaves an existing entry alone, so a failed insert means the name is taken, either
    // by this type or by an ancestor; the owner tells which.
    auto [it, inserted] = data->property_index.emplace(raw->name(), raw);
    if (!inserted) {
      if (it->second->owner_type() == self) {
        g_critical("Type %s: property '%s' registered twice", data->name.c_str(),
                   raw->name().c_str());
        // The first registration stays, and the duplicate is destroyed at the end of this pass.
        continue;
      }
      // A subclass property of an ancestor's name shadows it, in the ancestor's place.
      std::replace(data->properties.begin(), data->properties.end(), it->second, raw);
      // With a and b inherited, a subclass declaring a and c lists its own a, then b, then c. The
      // map keeps its old key, a view of the ancestor's name, which has the same text and lives on
      // with the ancestor.
      it->second = raw;
    } else {
      data->properties.push_back(raw);
    }
    data->own_properties.push_back(std::move(property));
  }

  const TypeData* raw = data.get();
  // On a name clash the earlier type keeps the name, and from_name() goes on finding that one. The
  // new type is still registered and returned, and the message is left out when either of the two
  // is a generic instance.
  auto [name_it, name_inserted] = reg.by_name.emplace(raw->name, raw);
  if (!name_inserted && !raw->generic_instance && !Type(name_it->second).is_generic_instance()) {
    g_critical("Type name '%s' registered twice", raw->name.c_str());
  }
  if (spec.cpp_type) {
    reg.by_cpp.emplace(*spec.cpp_type, raw);
  }
  reg.types.push_back(std::move(data));
  return self;
}

// Matches the exact C++ class only: a class that has not registered gives the invalid type, even
// if its base has.
Type find_type_of_cpp_class(const std::type_info& info) {
  Registry& reg = registry();
  auto it = reg.by_cpp.find(std::type_index(info));
  return it == reg.by_cpp.end() ? Type() : Type(it->second);
}

// Builds the upper-case member name from the type name and the nick. "HTTPServer2Type" with
// "not-found" gives HTTP_SERVER2_TYPE_NOT_FOUND: the S starts a word because an e follows it, the
// last T because a digit precedes it, and the dash becomes an underscore.
std::string enum_member_name(const std::string& type_name, const std::string& nick) {
  std::string result;
  result.reserve(type_name.size() + nick.size() + 8);
  for (size_t i = 0; i < type_name.size(); ++i) {
    // The cctype functions are undefined for negative values, hence unsigned char.
    const unsigned char c = type_name[i];
    if (i > 0 && std::isupper(c)) {
      const unsigned char before = type_name[i - 1];
      const bool next_lower =
          i + 1 < type_name.size() && std::islower(static_cast<unsigned char>(type_name[i + 1]));
      if (std::islower(before) || std::isdigit(before) || (std::isupper(before) && next_lower)) {
        result += '_';
      }
    }
    result += static_cast<char>(std::toupper(c));
  }
  result += '_';
  for (unsigned char c : nick) {
    result += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
  }
  return result;
}

}  // namespace Detail

namespace {
const std::string& empty_string() {
  static const auto* empty = new std::string();
  return *empty;
}
}  // namespace

const std::string& Type::name() const { return data_ != nullptr ? data_->name : empty_string(); }

Fundamental Type::fundamental() const {
  return data_ != nullptr ? data_->fundamental : Fundamental::Invalid;
}

// A root type has a null parent, which becomes the invalid Type, so a walk upwards ends there.
Type Type::parent() const { return data_ != nullptr ? Type(data_->parent) : Type(); }

bool Type::is_abstract() const { return data_ != nullptr && data_->abstract; }

bool Type::is_numeric() const {
  switch (fundamental()) {
    case Fundamental::Char:
    case Fundamental::UChar:
    case Fundamental::Boolean:
    case Fundamental::Int:
    case Fundamental::UInt:
    case Fundamental::Long:
    case Fundamental::ULong:
    case Fundamental::Int64:
    case Fundamental::UInt64:
    case Fundamental::Enum:
    case Fundamental::Flags:
    case Fundamental::Float:
    case Fundamental::Double:
      return true;
    default:
      return false;
  }
}

bool Type::is_a(Type other) const {
  // The invalid type is not even a kind of itself, although == calls two invalid handles equal.
  if (data_ == nullptr || other.data_ == nullptr) {
    return false;
  }
  for (const Detail::TypeData* t = data_; t != nullptr; t = t->parent) {
    if (t == other.data_) {
      return true;
    }
  }
  // The list holds nothing but interfaces and Object, so a search for another target could not
  // succeed.
  if (other.is_interface() || other == Object::static_type()) {
    const auto& list = data_->interfaces;
    return std::find(list.begin(), list.end(), other) != list.end();
  }
  return false;
}

const std::vector<Type>& Type::interfaces() const {
  // The same field holds a class's interfaces and an interface's prerequisites; the kind decides
  // which accessor exposes it, and the other returns an empty list.
  if (data_ == nullptr || data_->fundamental != Fundamental::Object) {
    return Detail::empty_types();
  }
  return data_->interfaces;
}

bool Type::implements(Type interface_type) const {
  return interface_type.is_interface() && is_a(interface_type);
}

const std::vector<Type>& Type::prerequisites() const {
  if (data_ == nullptr || data_->fundamental != Fundamental::Interface) {
    return Detail::empty_types();
  }
  return data_->interfaces;
}

const std::vector<EnumMember>& Type::members() const {
  static const auto* empty = new std::vector<EnumMember>();
  return data_ != nullptr ? data_->members : *empty;
}

// When several members share a value, the first declared is returned. The pointer leads into the
// type's own record, so callers must not free it.
const EnumMember* Type::member_by_value(int64_t value) const {
  for (const EnumMember& member : members()) {
    if (member.value == value) {
      return &member;
    }
  }
  return nullptr;
}

const EnumMember* Type::member_by_name(std::string_view name) const {
  for (const EnumMember& member : members()) {
    if (member.name == name) {
      return &member;
    }
  }
  return nullptr;
}

const EnumMember* Type::member_by_nick(std::string_view nick) const {
  for (const EnumMember& member : members()) {
    if (member.nick == nick) {
      return &member;
    }
  }
  return nullptr;
}

uint64_t Type::flags_mask() const { return data_ != nullptr ? data_->flags_mask : 0; }

const std::vector<const Property*>& Type::list_properties() const {
  static const auto* empty = new std::vector<const Property*>();
  return data_ != nullptr ? data_->properties : *empty;
}

const Property* Type::find_property(std::string_view name) const {
  if (data_ == nullptr) {
    return nullptr;
  }
  const auto& index = data_->property_index;
  if (auto it = index.find(name); it != index.end()) {
    return it->second;
  }
  // Without an underscore the second lookup would only repeat the first.
  if (name.find('_') == std::string_view::npos) {
    return nullptr;
  }
  // Menu field ids and hand-written keys use '_' for '-'; the common short names need no heap.
  char buffer[128];
  std::string heap;
  char* dashed = buffer;
  // Up to 128 characters fit the stack buffer; no room is needed for a terminator, because the
  // lookup passes an explicit length.
  if (name.size() > sizeof buffer) {
    heap.resize(name.size());
    dashed = heap.data();
  }
  std::memcpy(dashed, name.data(), name.size());
  std::replace(dashed, dashed + name.size(), '_', '-');
  if (auto it = index.find(std::string_view(dashed, name.size())); it != index.end()) {
    return it->second;
  }
  return nullptr;
}

bool Type::is_instantiable() const {
  return data_ != nullptr && !data_->abstract && static_cast<bool>(data_->factory);
}

std::shared_ptr<Object> Type::create() const {
  if (!is_instantiable()) {
    return nullptr;
  }
  return data_->factory();
}

std::shared_ptr<Object> Type::create(std::initializer_list<ConstructProperty> properties) const {
  std::shared_ptr<Object> object = create();
  if (object == nullptr) {
    return nullptr;
  }
  // Raised only after the factory has returned, so the class's constructor still sees
  // in_construction() as false. Properties are applied in list order, and a refused one does not
  // stop those after it.
  object->in_construction_ = true;
  for (const ConstructProperty& p : properties) {
    object->set_property(p.name, p.value);
  }
  object->in_construction_ = false;
  return object;
}

Type Type::element_type() const {
  if (data_ == nullptr) {
    return Type();
  }
  data_->resolve_item_types();
  return data_->element;
}

Type Type::key_type() const {
  if (data_ == nullptr) {
    return Type();
  }
  data_->resolve_item_types();
  return data_->key;
}

Type Type::value_type() const {
  if (data_ == nullptr) {
    return Type();
  }
  data_->resolve_item_types();
  return data_->value;
}

bool Type::is_generic_instance() const { return data_ != nullptr && data_->generic_instance; }

Type Type::from_name(std::string_view name) {
  Object::static_type();  // "GObject" registers with the first class; make sure it is there
  Detail::Registry& reg = Detail::registry();
  auto it = reg.by_name.find(name);
  return it == reg.by_name.end() ? Type() : Type(it->second);
}

Type Type::fundamental_type(Fundamental kind) {
  // Object's slot in the table is null, so its type has to come from the class's own registration.
  if (kind == Fundamental::Object) {
    return Object::static_type();
  }
  if (kind == Fundamental::Invalid) {
    return Type();
  }
  return Type(Detail::registry().fundamentals[static_cast<size_t>(kind)]);
}

}  // namespace Quillory
