#include "Editors/EditorRegistry.h"

// Linked into every test program: the editors are registered before any test runs, as the
// application core registers them at start-up.
namespace {

[[maybe_unused]] const bool registered = [] {
  Editors::register_editors();
  return true;
}();

}  // namespace
