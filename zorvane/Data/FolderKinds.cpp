// The code of the lists of platform folders and of programs.

#include "Data/ContainerKinds.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Programs/Program.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Data::Platforms::PlatformFolder>);
QUILLORY_TYPED_ENUMERABLE_KIND(, std::shared_ptr<Data::Platforms::PlatformFolder>);
QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Program>);
