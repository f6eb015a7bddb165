/*
 * Registers the YAML interface type on first use and turns the tag text of an implementing class
 * into the form its node carries.
 */
#include "libquillory/IYamlObject.h"

#include "libquillory/ClassBuilder.h"

namespace Quillory {

Type IYamlObject::static_type() {
  static const Type type = InterfaceBuilder<IYamlObject>("QuilloryIYamlObject").build();
  return type;
}

std::optional<std::string> IYamlObject::get_tag() const {
  std::string tag = get_yaml_tag();
  if (tag.empty()) {
    return std::nullopt;
  }
  // Keeps a tag such as "!game" from becoming "!!game".
  if (tag.front() == '!') {
    return tag;
  }
  return "!" + tag;
}

}  // namespace Quillory
