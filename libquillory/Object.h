#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <string_view>

#include "libquillory/Property.h"
#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {

// The base of every reflected class. Instances live in std::shared_ptr.
//
// A registered class declares
//   static Quillory::Type static_type();                      // registers on first use
//   Quillory::Type get_type() const override { return static_type(); }
// and its property setters call notify("dashed-name") where they change something.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // "GObject": the root of every class.
  static Type static_type();
  // The instance's registered type. Classes override it with their static_type(); the default finds
  // the registered type of the dynamic C++ class (registered already, else a critical message).
  virtual Type get_type() const;
  bool is_a(Type type) const { return get_type().is_a(type); }

  // The property's current value; an unknown or unreadable property logs a warning and gives an
  // invalid value (unknown) or the type's default (unreadable).
  Value get_property(std::string_view name) const;
  Value get_property(const Property& property) const;

  // Sets a property from a value, as GObject does: refused with a warning, the old value kept, when
  // the property is unknown, not writable, construct-only after construction, when the value does
  // not convert to the property's type, is out of its range or names no member of its enum or
  // flags. Otherwise the setter runs (and notifies, when it does). Returns whether the setter ran.
  bool set_property(std::string_view name, const Value& value);
  bool set_property(const Property& property, Value value);

  // Emitted by notify(), with the property that changed.
  sigc::signal<void(const Property&)>& signal_notify() { return signal_notify_; }

  // Emits signal_notify for the named property (warning when the class has none).
  void notify(std::string_view property_name);
  void notify(const Property& property);

 protected:
  // True while Type::create() sets construct properties.
  bool in_construction() const { return in_construction_; }

 private:
  friend class Type;

  mutable Type type_cache_;
  bool in_construction_ = false;
  sigc::signal<void(const Property&)> signal_notify_;
};

}  // namespace Quillory
