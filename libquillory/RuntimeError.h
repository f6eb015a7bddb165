#pragma once

#include <glibmm/error.h>
#include <glibmm/ustring.h>

namespace Quillory {

// The library's run-time failures: misuse (an unusable id, an unsupported type) and missing entities.
class RuntimeError : public Glib::Error {
 public:
  enum Code { INVALID = 0, NOT_FOUND = 1 };

  RuntimeError(Code code, const Glib::ustring& message);

  Code code() const;
  static GQuark quark();
};

}  // namespace Quillory
