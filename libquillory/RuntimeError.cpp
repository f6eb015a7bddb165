/*
 * Carries the library's failures as a Glib::Error under its own quark; code() casts the stored
 * integer back to the enum.
 */
#include "libquillory/RuntimeError.h"

namespace Quillory {

RuntimeError::RuntimeError(Code code, const Glib::ustring& message)
    : Glib::Error(quark(), code, message) {}

RuntimeError::Code RuntimeError::code() const {
  return static_cast<Code>(Glib::Error::code());
}

GQuark RuntimeError::quark() {
  return g_quark_from_static_string("quillory_runtime_error-quark");
}

}  // namespace Quillory
