// The code of the lists of platforms.

#include "Data/ContainerKinds.h"
#include "Data/Platforms/Platform.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Platform>);
QUILLORY_TYPED_ENUMERABLE_KIND(, std::shared_ptr<Platform>);
