/*
 * Registers the id-matching modes as a runtime enum type, so that they can be handled by nick. The
 * type is built on the first call and the same one is returned afterwards.
 */
#include "Data/Packages/AppIdType.h"

#include "libquillory/ClassBuilder.h"

namespace Data::Packages {

Quillory::Type quillory_type(AppIdType) {
  static const Quillory::Type type = Quillory::EnumBuilder<AppIdType>("DataPndAppIdType")
                                         .value(AppIdType::EXACT, "exact")
                                         .value(AppIdType::PREFIX, "prefix")
                                         .value(AppIdType::SUFFIX, "suffix")
                                         .value(AppIdType::REGEX, "regex")
                                         .build();
  return type;
}

}  // namespace Data::Packages
