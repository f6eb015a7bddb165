/*
 * Ties one entity type to a store created on the root folder: saves and removals pass straight
 * through, while loads add the provider's type.
 */
#include "libquillory/EntityProvider.h"

#include <glib.h>

#include "libquillory/ClassBuilder.h"

namespace Quillory {

EntityProvider::EntityProvider(Type e_type, std::string root_folder)
    : e_type_(e_type), data_interface_(std::make_shared<DataInterface>(std::move(root_folder))) {
  // Subtypes of Entity pass as well. The test runs here so that a wrong type stops at construction
  // and not at some later load.
  if (!e_type.is_a(Entity::static_type())) {
    g_error("EntityProvider:9: Type E (%s) is not an Entity type.", e_type.name().c_str());
  }
}

Type EntityProvider::static_type() {
  static const Type type =
      ClassBuilder<EntityProvider, Object>("QuilloryEntityProvider").abstract().build();
  return type;
}

std::shared_ptr<Entity> EntityProvider::get_entity(const std::string&) {
  g_critical("Type `%s' does not implement abstract method `quillory_entity_provider_get_entity'",
             get_type().name().c_str());
  return nullptr;
}

void EntityProvider::save(Entity& entity, const std::optional<std::string>& id,
                          const std::optional<std::string>& folder) {
  data_interface_->save(entity, id, folder);
}

void EntityProvider::remove(const Entity& entity) { data_interface_->remove(entity); }

std::shared_ptr<Enumerable> EntityProvider::load_all() {
  // of_type returns the loaded sequence itself when its element type already is E or derives from
  // E; otherwise the result is narrowed to E.
  return data_interface_->load_all_of_type(e_type_, true)->of_type(e_type_);
}

std::shared_ptr<Entity> EntityProvider::load(const std::string& id,
                                             const std::optional<std::string>& folder) {
  return data_interface_->load_internal(id, folder, e_type_);
}

void EntityProvider::register_entity_provider(Type type, std::shared_ptr<EntityProvider> provider) {
  // The registration goes to this provider's own store, so it does not touch stores held by other
  // providers.
  data_interface_->register_entity_provider(type, std::move(provider));
}

}  // namespace Quillory
