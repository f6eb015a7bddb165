/*
 * Builds a scalar node with empty text and leaves its style at ANY.
 */
#include "libquillory/Yaml/EmptyScalarNode.h"

namespace Quillory::Yaml {

EmptyScalarNode::EmptyScalarNode()
    : ScalarNode(std::nullopt, std::nullopt, std::string(), true, false, ScalarStyle::ANY) {}

}  // namespace Quillory::Yaml
