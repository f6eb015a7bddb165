/*
 * Registers the abstract named entity class with its "name" property and derives an id from the
 * name by stripping it and then lower-casing it.
 */
#include "libquillory/NamedEntity.h"

#include <glib.h>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/RegexHelper.h"

namespace Quillory {

Type NamedEntity::static_type() {
  static const Type type = ClassBuilder<NamedEntity, Entity>("QuilloryNamedEntity")
                               .property("name", &NamedEntity::get_name, &NamedEntity::set_name)
                               .abstract()
                               .build();
  return type;
}

void NamedEntity::set_name(std::optional<std::string> name) {
  name_ = std::move(name);
  // Comes after the assignment so that listeners reading the property see the new name.
  notify("name");
}

std::optional<std::string> NamedEntity::generate_id() const {
  if (!name_ || name_->empty()) {
    return std::string();
  }
  const Glib::ustring stripped =
      Helpers::RegexHelper::get_non_word_characters().replace(Glib::ustring(*name_), "");
  // g_utf8_strdown returns a new buffer, which is copied into id and must be released with g_free.
  // A name of symbols only, such as "!!!", ends up as "".
  char* lower = g_utf8_strdown(stripped.c_str(), -1);
  std::string id(lower);
  g_free(lower);
  return id;
}

}  // namespace Quillory
