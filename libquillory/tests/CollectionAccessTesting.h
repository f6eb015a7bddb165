/*
 * Supplies a registered object class that is no container, a short way to the string type and a
 * builder of expected string values.
 */
#pragma once

// Types and helpers shared by the tests of the containers' indirect accessors.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Object.h"

namespace CollectionAccessTesting {

using Nullable = std::optional<std::string>;

inline Quillory::Type string_type() { return Quillory::type_of<std::string>(); }

class Item : public Quillory::Object {
 public:
  static Quillory::Type static_type() {
    // The local static builds the type on the first call; later calls, also through get_type(),
    // return the same one, so the name is registered once.
    static const Quillory::Type type =
        Quillory::ClassBuilder<Item>("CollectionAccessTestItem").build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
};

inline std::vector<Quillory::Value> text_values(std::initializer_list<const char*> texts) {
  std::vector<Quillory::Value> values;
  for (const char* text : texts) values.push_back(Quillory::Value::from_string(text));
  return values;
}

}  // namespace CollectionAccessTesting
