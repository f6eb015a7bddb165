/*
 * Builds a Document from the empty scalar with the implicit flag set.
 */
#include "libquillory/Yaml/EmptyDocument.h"

#include "libquillory/Yaml/ScalarNode.h"

namespace Quillory::Yaml {

EmptyDocument::EmptyDocument() : Document(ScalarNode::get_empty(), true) {}

}  // namespace Quillory::Yaml
