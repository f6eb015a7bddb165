#pragma once

#include "libquillory/Yaml/Document.h"

namespace Quillory::Yaml {

// The implicit document whose root is the empty scalar.
class EmptyDocument : public Document {
 public:
  EmptyDocument();
};

}  // namespace Quillory::Yaml
