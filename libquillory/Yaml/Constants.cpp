/*
 * Supplies the YAML tag names as string literals, so callers need not include yaml.h and the
 * returned pointers stay valid for the whole run. The defaults are not separate tags: the default
 * scalar tag is the string tag, and the default sequence and mapping tags are the plain seq and
 * map tags.
 */
#include "libquillory/Yaml/Constants.h"

#include <yaml.h>

namespace Quillory::Yaml {

const char* Constants::Tag::get_DEFAULT_SCALAR() { return YAML_STR_TAG; }
const char* Constants::Tag::get_DEFAULT_SEQUENCE() { return YAML_SEQ_TAG; }
const char* Constants::Tag::get_DEFAULT_MAPPING_TAG() { return YAML_MAP_TAG; }
const char* Constants::Tag::get_NULL() { return YAML_NULL_TAG; }
const char* Constants::Tag::get_BOOL() { return YAML_BOOL_TAG; }
const char* Constants::Tag::get_STR() { return YAML_STR_TAG; }
const char* Constants::Tag::get_INT() { return YAML_INT_TAG; }
const char* Constants::Tag::get_FLOAT() { return YAML_FLOAT_TAG; }
const char* Constants::Tag::get_TIMESTAMP() { return YAML_TIMESTAMP_TAG; }
const char* Constants::Tag::get_SEQ() { return YAML_SEQ_TAG; }
const char* Constants::Tag::get_MAP() { return YAML_MAP_TAG; }
const char* Constants::Tag::get_BINARY() { return "tag:yaml.org,2002:binary"; }

}  // namespace Quillory::Yaml
