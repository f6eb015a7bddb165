// The code of the lists of platform folders.

#include "Data/ContainerKinds.h"
#include "Data/Platforms/PlatformFolder.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Data::Platforms::PlatformFolder>);
QUILLORY_TYPED_ENUMERABLE_KIND(, std::shared_ptr<Data::Platforms::PlatformFolder>);
