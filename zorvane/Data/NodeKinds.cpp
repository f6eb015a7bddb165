// The code of the lists of the platform tree's nodes.

#include "Data/ContainerKinds.h"
#include "Data/Platforms/PlatformNode.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Data::Platforms::PlatformNode>);
