#pragma once

#include <glibmm/error.h>
#include <glibmm/ustring.h>

namespace Quillory {

// Failures of reading or writing YAML text.
class YamlError : public Glib::Error {
 public:
  enum Code { PARSE = 0, EMIT = 1, UNEXPECTED_EVENT = 2 };

  YamlError(Code code, const Glib::ustring& message);

  Code code() const;
  static GQuark quark();
};

}  // namespace Quillory
