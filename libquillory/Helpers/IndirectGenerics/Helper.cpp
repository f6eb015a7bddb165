/*
 * Forwards to the accessor classes for the type questions and to IndirectFactory for the accessors
 * themselves. A caller first asks for the types of a container it holds as an Object, then passes
 * them to indirect() and works on the container through the shared accessor it gets.
 */
#include "libquillory/Helpers/IndirectGenerics/Helper.h"

#include "libquillory/Helpers/IndirectGenerics/IndirectFactory.h"

namespace Quillory::Helpers::IndirectGenerics {

Type Helper::Containers::Collection::element_type(const std::shared_ptr<Object>& collection) {
  return IndirectGenerics::Gee::IndirectCollection::element_type(collection);
}

std::shared_ptr<IndirectGenerics::Gee::IndirectCollection> Helper::Containers::Collection::indirect(
    Type element_type) {
  return IndirectFactory::get_uni<IndirectGenerics::Gee::IndirectCollection>(element_type);
}

// Asks IndirectCollection, just as Collection does; only indirect() differs for lists.
Type Helper::Containers::List::element_type(const std::shared_ptr<Object>& list) {
  return IndirectGenerics::Gee::IndirectCollection::element_type(list);
}

// A list accessor and a collection accessor for the same element type are separate instances,
// because the factory's key includes the class.
std::shared_ptr<IndirectGenerics::Gee::IndirectList> Helper::Containers::List::indirect(
    Type element_type) {
  return IndirectFactory::get_uni<IndirectGenerics::Gee::IndirectList>(element_type);
}

Type Helper::Containers::Map::key_type(const std::shared_ptr<Object>& map) {
  return IndirectGenerics::Gee::IndirectMap::key_type(map);
}

Type Helper::Containers::Map::value_type(const std::shared_ptr<Object>& map) {
  return IndirectGenerics::Gee::IndirectMap::value_type(map);
}

// The order of the types matters: key A with value B and key B with value A are two different
// accessors.
std::shared_ptr<IndirectGenerics::Gee::IndirectMap> Helper::Containers::Map::indirect(
    Type key_type, Type value_type) {
  return IndirectFactory::get_bi<IndirectGenerics::Gee::IndirectMap>(key_type, value_type);
}

}  // namespace Quillory::Helpers::IndirectGenerics
