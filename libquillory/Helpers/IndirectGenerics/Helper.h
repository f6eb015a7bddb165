#pragma once

#include <memory>

#include "libquillory/Helpers/IndirectGenerics/Gee/IndirectCollection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/IndirectList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/IndirectMap.h"
#include "libquillory/Type.h"

namespace Quillory {
class Object;
}

namespace Quillory::Helpers::IndirectGenerics {

// Where code that meets a container as an object finds its item types and the shared accessor
// for them:
//   Type element = Helper::Containers::Collection::element_type(obj);
//   for (const Value& v : Helper::Containers::Collection::indirect(element)->get_values(obj)) ...
class Helper {
 public:
  Helper() = delete;

  class Containers {
   public:
    Containers() = delete;

    class Collection {
     public:
      Collection() = delete;
      static Type element_type(const std::shared_ptr<Object>& collection);
      // The same accessor for the same element type, for the whole process.
      static std::shared_ptr<IndirectGenerics::Gee::IndirectCollection> indirect(Type element_type);
    };

    class List {
     public:
      List() = delete;
      static Type element_type(const std::shared_ptr<Object>& list);
      static std::shared_ptr<IndirectGenerics::Gee::IndirectList> indirect(Type element_type);
    };

    class Map {
     public:
      Map() = delete;
      static Type key_type(const std::shared_ptr<Object>& map);
      static Type value_type(const std::shared_ptr<Object>& map);
      static std::shared_ptr<IndirectGenerics::Gee::IndirectMap> indirect(Type key_type,
                                                                          Type value_type);
    };
  };
};

}  // namespace Quillory::Helpers::IndirectGenerics
