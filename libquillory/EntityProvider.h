#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libquillory/DataInterface.h"
#include "libquillory/Entity.h"
#include "libquillory/Object.h"

namespace Quillory {

// The base of entity caches for one entity type E. Each provider has a store of its own on the
// root folder; registered on another store, it answers every load of E there, including the ids
// that other entity files hold for E. Subclasses override get_entity.
class EntityProvider : public Object {
 public:
  // "QuilloryEntityProvider", abstract.
  static Type static_type();
  Type get_type() const override { return static_type(); }

  // The entity type the provider serves.
  Type get_e_type() const { return e_type_; }
  DataInterface& get_data_interface() const { return *data_interface_; }

  // The entity with that id, or null. Abstract: a critical message, and null.
  virtual std::shared_ptr<Entity> get_entity(const std::string& id);

  // The store's operations on the provider's own store, with E as the type.
  void save(Entity& entity, const std::optional<std::string>& id = std::nullopt,
            const std::optional<std::string>& folder = std::nullopt);
  void remove(const Entity& entity);
  // Every stored E (a sequence whose element type is E); fails as the store's load_all does.
  std::shared_ptr<Enumerable> load_all();
  template <class T>
  TypedEnumerable<std::shared_ptr<T>> load_all_as() {
    return TypedEnumerable<std::shared_ptr<T>>(load_all());
  }
  std::shared_ptr<Entity> load(const std::string& id,
                               const std::optional<std::string>& folder = std::nullopt);

  // Makes references of type met while loading E resolve through provider.
  void register_entity_provider(Type type, std::shared_ptr<EntityProvider> provider);
  template <class T>
  void register_entity_provider(std::shared_ptr<EntityProvider> provider) {
    register_entity_provider(T::static_type(), std::move(provider));
  }

 protected:
  // Stops the program when e_type is no entity type: a programming error.
  EntityProvider(Type e_type, std::string root_folder);

 private:
  Type e_type_;
  std::shared_ptr<DataInterface> data_interface_;
};

}  // namespace Quillory
