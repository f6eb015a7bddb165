/*
 * Gives each object its run-time type and access to its properties by name or by Property. The
 * name overloads look the property up in the object's type and pass it to the Property overloads,
 * which make the checks before reading or writing. Failures are logged and reported through the
 * return value, not thrown. notify() resolves names the same way and emits signal_notify_.
 */
#include "libquillory/Object.h"

#include <glib.h>

#include <string>
#include <typeinfo>

#include "libquillory/ClassBuilder.h"

namespace Quillory {

Object::Object() = default;

Object::~Object() = default;

// Fills the type description by hand and registers it directly, inside a lambda so that the static
// is set up in one go on the first call.
Type Object::static_type() {
  static const Type type = [] {
    Detail::TypeSpec spec;
    spec.name = "GObject";
    spec.fundamental = Fundamental::Object;
    spec.cpp_type = std::type_index(typeid(Object));
    spec.factory = [] { return std::make_shared<Object>(); };
    return Detail::register_type(std::move(spec));
  }();
  return type;
}

// typeid(*this) names the most derived class, so a class that does not override this method is
// still found by its C++ type. The result is kept in type_cache_, and later calls skip the search.
Type Object::get_type() const {
  if (type_cache_) {
    return type_cache_;
  }
  Type type = Detail::find_type_of_cpp_class(typeid(*this));
  if (!type) {
    g_critical("Object::get_type: the C++ class %s has no registered type", typeid(*this).name());
    // The fallback is not cached, so each call searches again and a class registered later is
    // found.
    return static_type();
  }
  type_cache_ = type;
  return type;
}

Value Object::get_property(std::string_view name) const {
  const Type type = get_type();
  const Property* property = type.find_property(name);
  if (property == nullptr) {
    // The name is printed with its length, because a string_view need not end in a null character.
    g_warning("Object::get_property: object class '%s' has no property named '%.*s'",
              type.name().c_str(), static_cast<int>(name.size()), name.data());
    // An unknown name gives an invalid Value, as there is no type to go by; the failures in the
    // other overload give a Value of the property's type.
    return Value();
  }
  return get_property(*property);
}

Value Object::get_property(const Property& property) const {
  if (!property.readable()) {
    g_warning("Object::get_property: property '%s' of object class '%s' is not readable",
              property.name().c_str(), get_type().name().c_str());
    return Value(property.value_type());
  }
  // A Property can be passed in from another class, so its owner must be this object's type or one
  // of its ancestors or interfaces before it is read.
  if (!is_a(property.owner_type())) {
    g_warning("Object::get_property: property '%s' of '%s' is not a property of object class '%s'",
              property.name().c_str(), property.owner_type().name().c_str(),
              get_type().name().c_str());
    return Value(property.value_type());
  }
  return property.read(*this);
}

bool Object::set_property(std::string_view name, const Value& value) {
  const Type type = get_type();
  const Property* property = type.find_property(name);
  if (property == nullptr) {
    g_warning("Object::set_property: object class '%s' has no property named '%.*s'",
              type.name().c_str(), static_cast<int>(name.size()), name.data());
    return false;
  }
  return set_property(*property, value);
}

// Takes the value by copy because a conversion may replace it. The checks run from the property's
// permissions to its owner, then the value's type and range; the object is untouched unless all of
// them pass.
bool Object::set_property(const Property& property, Value value) {
  if (!property.writable()) {
    g_warning("Object::set_property: property '%s' of object class '%s' is not writable",
              property.name().c_str(), get_type().name().c_str());
    return false;
  }
  if (property.construct_only() && !in_construction_) {
    g_warning(
        "Object::set_property: construct property \"%s\" for object '%s' can't be set after "
        "construction",
        property.name().c_str(), get_type().name().c_str());
    return false;
  }
  if (!is_a(property.owner_type())) {
    g_warning("Object::set_property: property '%s' of '%s' is not a property of object class '%s'",
              property.name().c_str(), property.owner_type().name().c_str(),
              get_type().name().c_str());
    return false;
  }
  const Type type = property.value_type();
  // A value that already has the exact type skips the conversion.
  if (value.type() != type) {
    std::optional<Value> converted = value.convert_to(type);
    if (!converted) {
      g_warning(
          "Object::set_property: unable to set property '%s' of type '%s' from value of "
          "type '%s'",
          property.name().c_str(), type.name().c_str(),
          value.is_valid() ? value.type().name().c_str() : "(invalid)");
      return false;
    }
    value = std::move(*converted);
  }
  // Runs after the conversion, so the range is tested on the value that would be written.
  if (!property.accepts(value)) {
    g_warning(
        "Object::set_property: value %s of type '%s' is invalid or out of range for "
        "property '%s' of type '%s'",
        value.contents_to_string().c_str(), type.name().c_str(), property.name().c_str(),
        get_type().name().c_str());
    return false;
  }
  // True means the value was handed to the property's writer; this method emits no notification
  // itself.
  property.write(*this, std::move(value));
  return true;
}

void Object::notify(std::string_view property_name) {
  // With no listeners the lookup is skipped, so a wrong name is only reported once something is
  // connected.
  if (signal_notify_.empty()) {
    return;
  }
  const Type type = get_type();
  const Property* property = type.find_property(property_name);
  if (property == nullptr) {
    g_warning("Object::notify: object class '%s' has no property named '%.*s'", type.name().c_str(),
              static_cast<int>(property_name.size()), property_name.data());
    return;
  }
  signal_notify_.emit(*property);
}

// Emits directly, without testing that the property belongs to this object's type.
void Object::notify(const Property& property) { signal_notify_.emit(property); }

}  // namespace Quillory
