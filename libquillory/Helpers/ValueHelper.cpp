#include "libquillory/Helpers/ValueHelper.h"
