#pragma once

namespace Quillory::Yaml {

class Constants {
 public:
  // The YAML core-schema tag names, exactly as libyaml spells them.
  class Tag {
   public:
    static const char* get_DEFAULT_SCALAR();
    static const char* get_DEFAULT_SEQUENCE();
    static const char* get_DEFAULT_MAPPING_TAG();
    static const char* get_NULL();
    static const char* get_BOOL();
    static const char* get_STR();
    static const char* get_INT();
    static const char* get_FLOAT();
    static const char* get_TIMESTAMP();
    static const char* get_SEQ();
    static const char* get_MAP();
    // Not one of libyaml's macros: the tag of a scalar written as its bytes in base64.
    static const char* get_BINARY();
  };
};

}  // namespace Quillory::Yaml
