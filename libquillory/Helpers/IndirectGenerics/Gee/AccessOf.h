#pragma once

#include <glib.h>

#include <memory>

#include "libquillory/Object.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// The run-time-typed face Access (CollectionAccess, ListAccess, MapAccess) of obj for the
// accessor function; nullptr, after a critical message, when obj is null or has no such face
// (check names the assertion that failed).
template <class Access>
Access* access_of(const std::shared_ptr<Object>& obj, const char* function, const char* check) {
  if (obj == nullptr) {
    g_critical("%s: assertion 'obj != NULL' failed", function);
    return nullptr;
  }
  auto* access = dynamic_cast<Access*>(obj.get());
  if (access == nullptr) {
    g_critical("%s: assertion '%s' failed (%s)", function, check, obj->get_type().name().c_str());
  }
  return access;
}

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
