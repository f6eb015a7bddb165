/*
 * Compares names without regard to case in the locale's order, and deletes folder trees. The
 * comparison functions and collate_key fold case the same way before collating, so sorting by key
 * and comparing directly agree.
 */
#include "Utility.h"

#include <giomm/fileenumerator.h>
#include <giomm/fileinfo.h>
#include <glib.h>

#include <memory>

namespace {

using GCharPtr = std::unique_ptr<gchar, decltype(&g_free)>;

GCharPtr casefold(const char* text) { return GCharPtr(g_utf8_casefold(text, -1), &g_free); }

int compare(const char* a, const char* b) {
  // A null name logs a critical and compares as equal, whereas collate_key takes null as an empty
  // text.
  g_return_val_if_fail(a != NULL, 0);
  g_return_val_if_fail(b != NULL, 0);
  auto folded_a = casefold(a);
  auto folded_b = casefold(b);
  return g_utf8_collate(folded_a.get(), folded_b.get());
}

}  // namespace

Utility::CompareFunc Utility::get_strcasecmp() { return &compare; }

int Utility::strcasecmp(const char* a, const char* b) { return compare(a, b); }

int Utility::strcasecmp(const Glib::ustring& a, const Glib::ustring& b) {
  return compare(a.c_str(), b.c_str());
}

std::string Utility::collate_key(const char* text) {
  auto folded = casefold(text != nullptr ? text : "");
  GCharPtr key(g_utf8_collate_key(folded.get(), -1), &g_free);
  return std::string(key.get());
}

bool Utility::remove_directory_recursive(const Glib::RefPtr<Gio::File>& directory) {
  g_return_val_if_fail(directory != NULL, false);
  const auto no_follow = Gio::FileQueryInfoFlags::NOFOLLOW_SYMLINKS;
  // The type is asked of the entry itself; following a link here would empty the folder it points
  // to.
  auto own = directory->query_info(G_FILE_ATTRIBUTE_STANDARD_TYPE, no_follow);
  if (own->get_file_type() == Gio::FileType::SYMBOLIC_LINK) return directory->remove();

  auto entries = directory->enumerate_children("standard::*", no_follow);
  while (auto info = entries->next_file()) {
    // Hidden entries go too (the "._name" files desktop systems leave on FAT cards): a cache
    // folder that keeps one could never be removed.
    const std::string name = info->get_name();
    if (name.empty()) continue;
    auto child = directory->get_child(name);
    if (info->get_file_type() == Gio::FileType::DIRECTORY)
      remove_directory_recursive(child);
    else
      child->remove();
  }
  entries->close();
  // GIO deletes only empty folders, so the children go first. An error thrown at any depth leaves
  // through every level and skips this.
  return directory->remove();
}
