#pragma once

#include <optional>
#include <string>

#include "libquillory/Entity.h"

namespace Quillory {

// An entity with a name, from which its id is derived when it is first saved.
class NamedEntity : public Entity {
 public:
  // "QuilloryNamedEntity", abstract; property "name" (string).
  static Type static_type();
  Type get_type() const override { return static_type(); }

  const std::optional<std::string>& get_name() const { return name_; }
  // Notifies "name" on every call, also when the name stays the same.
  void set_name(std::optional<std::string> name);

  // The name without its non-word characters, lower-cased: "Super Nintendo (SNES)" gives
  // "supernintendosnes"; no name gives "".
  std::optional<std::string> generate_id() const override;

 protected:
  NamedEntity() = default;

 private:
  std::optional<std::string> name_;
};

}  // namespace Quillory
