#include "pnd/Library.h"

#include "pnd/DefaultLibrary.h"

namespace LibPnd {

std::shared_ptr<Library>& Library::current() {
  // Never destroyed: calls may come from other objects' destructors at exit.
  static auto* library = new std::shared_ptr<Library>(std::make_shared<DefaultLibrary>());
  return *library;
}

Library& Library::get() { return *current(); }

void Library::set(std::shared_ptr<Library> library) {
  current() = library ? std::move(library) : std::make_shared<DefaultLibrary>();
}

}  // namespace LibPnd
