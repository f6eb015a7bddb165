#pragma once

#include "libquillory/Yaml/ScalarNode.h"

namespace Quillory::Yaml {

// The empty plain scalar without anchor or tag; never canonical.
class EmptyScalarNode : public ScalarNode {
 public:
  EmptyScalarNode();

  bool get_is_canonical() const override { return false; }
};

}  // namespace Quillory::Yaml
