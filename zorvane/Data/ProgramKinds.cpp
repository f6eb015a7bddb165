// The code of the lists of programs.

#include "Data/ContainerKinds.h"
#include "Data/Programs/Program.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Program>);
