#pragma once

#include <memory>

#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Instances.h"
#include "libquillory/TypedEnumerable.h"

class Platform;
class Program;
namespace Data::Platforms {
class NativePlatformCategory;
class PlatformFolder;
class PlatformNode;
}  // namespace Data::Platforms

// The lists of the platform tree, of the programs and of the native platform's categories, made in
// many units; their code is generated once, in the *Kinds.cpp files beside this header.
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<Platform>);
QUILLORY_TYPED_ENUMERABLE_KIND(extern, std::shared_ptr<Platform>);
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<Data::Platforms::PlatformNode>);
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<Data::Platforms::PlatformFolder>);
QUILLORY_TYPED_ENUMERABLE_KIND(extern, std::shared_ptr<Data::Platforms::PlatformFolder>);
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<Program>);
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<Data::Platforms::NativePlatformCategory>);
