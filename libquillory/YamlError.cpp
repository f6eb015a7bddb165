/*
 * Gives YAML failures their own GLib error domain, so handlers can tell them from other
 * Glib::Error values.
 */
#include "libquillory/YamlError.h"

namespace Quillory {

YamlError::YamlError(Code code, const Glib::ustring& message)
    : Glib::Error(quark(), code, message) {}

YamlError::Code YamlError::code() const {
  return static_cast<Code>(Glib::Error::code());
}

GQuark YamlError::quark() {
  return g_quark_from_static_string("quillory_yaml_error-quark");
}

}  // namespace Quillory
