// The code of the lists of the demo entities.

#include "libquillory/tests/DemoEntities.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<DemoTypes::Player>);
