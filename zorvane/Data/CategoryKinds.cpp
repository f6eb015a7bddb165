// The code of the lists of the native platform's categories.

#include "Data/ContainerKinds.h"
#include "Data/Platforms/NativePlatformCategory.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Data::Platforms::NativePlatformCategory>);
