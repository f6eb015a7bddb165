#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Instances.h"
#include "libquillory/Object.h"
#include "libquillory/Type.h"

// The canonical kinds of the fundamental types (ItemKind::native) that only run-time-typed code
// meets; the library holds their code. Kept out of the container headers, which the front end
// includes everywhere without naming these.
QUILLORY_GEE_LIST_KIND(extern, char);
QUILLORY_GEE_LIST_KIND(extern, unsigned char);
QUILLORY_GEE_LIST_KIND(extern, unsigned);
QUILLORY_GEE_LIST_KIND(extern, long);
QUILLORY_GEE_LIST_KIND(extern, unsigned long);
QUILLORY_GEE_LIST_KIND(extern, long long);
QUILLORY_GEE_LIST_KIND(extern, unsigned long long);
QUILLORY_GEE_LIST_KIND(extern, float);
QUILLORY_GEE_LIST_KIND(extern, double);
QUILLORY_GEE_LIST_KIND(extern, std::optional<std::string>);
QUILLORY_GEE_LIST_KIND(extern, Quillory::Type);
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<Quillory::Object>);
