#include "Data/Utility.h"

#include <giomm/fileenumerator.h>
#include <giomm/fileinfo.h>
#include <glib.h>

#include <cstring>
#include <memory>

namespace {

using GCharPtr = std::unique_ptr<gchar, decltype(&g_free)>;

GCharPtr casefold(const char* text) { return GCharPtr(g_utf8_casefold(text, -1), &g_free); }

bool is_ascii(const char* text, std::size_t& length) {
  const char* end = text;
  while (*end != '\0' && static_cast<unsigned char>(*end) < 0x80) ++end;
  length = static_cast<std::size_t>(end - text);
  return *end == '\0';
}

// The locale's strxfrm of the ASCII text with its letters in lower case: for ASCII, case
// folding only lowers A to Z and normalising changes nothing.
std::string transform_lowered(const char* text, std::size_t length) {
  char small[256];
  std::string lowered;
  const char* source = text;
  if (length < sizeof small) {
    for (std::size_t i = 0; i <= length; ++i) small[i] = g_ascii_tolower(text[i]);
    source = small;
  } else {
    lowered.assign(text, length);
    for (auto& c : lowered) c = g_ascii_tolower(c);
    source = lowered.c_str();
  }
  char buffer[512];
  std::size_t size = strxfrm(buffer, source, sizeof buffer);
  if (size < sizeof buffer) return std::string(buffer, size);
  std::string key(size, '\0');
  strxfrm(key.data(), source, size + 1);
  return key;
}

std::string glib_key(const char* text) {
  auto folded = casefold(text);
  GCharPtr key(g_utf8_collate_key(folded.get(), -1), &g_free);
  return std::string(key.get());
}

int compare(const char* a, const char* b) {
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

std::string Utility::collate_key(const char* text) { return glib_key(text != nullptr ? text : ""); }

Utility::CollationKeys::CollationKeys() : prefix_(glib_key("")) {
  // One text of every kind of ASCII character tells whether GLib's key is the prefix and the
  // plain transform; anything else and every text takes GLib's own way.
  static const char sample[] = "Zz09 -_.,'!&+([{}]) Tilde~ Mixed CASE";
  std::size_t length = 0;
  is_ascii(sample, length);
  direct_ = glib_key(sample) == prefix_ + transform_lowered(sample, length);
}

std::string Utility::CollationKeys::operator()(const char* text) const {
  if (text == nullptr) text = "";
  std::size_t length = 0;
  if (direct_ && is_ascii(text, length)) return prefix_ + transform_lowered(text, length);
  return glib_key(text);
}

bool Utility::remove_directory_recursive(const Glib::RefPtr<Gio::File>& directory) {
  g_return_val_if_fail(directory != NULL, false);
  const auto no_follow = Gio::FileQueryInfoFlags::NOFOLLOW_SYMLINKS;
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
  return directory->remove();
}
