#pragma once

#include <giomm/file.h>
#include <glibmm/ustring.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Helpers shared by every sorted list and by the game list cache pruning.
class Utility {
 public:
  using CompareFunc = int (*)(const char* a, const char* b);

  Utility() = delete;

  // The caseless, locale-aware order of display names: case-folded, then collated.
  static CompareFunc get_strcasecmp();
  static int strcasecmp(const char* a, const char* b);
  static int strcasecmp(const Glib::ustring& a, const Glib::ustring& b);

  // A key whose byte order (strcmp) is the order of strcasecmp, for sorting many items once.
  static std::string collate_key(const char* text);

  // Makes the keys of collate_key for many texts under the locale of the moment (so make one per
  // sort, not one per process). Plain ASCII texts need neither case folding nor normalising,
  // so they go straight to the locale's strxfrm, unless this GLib wraps its keys differently.
  class CollationKeys {
   public:
    CollationKeys();
    // The key of text (null counts as "").
    std::string operator()(const char* text) const;

   private:
    // What GLib puts before the locale's transform of a text; valid when direct_ is set.
    std::string prefix_;
    bool direct_ = false;
  };

  // Stable sort of items by the caseless order of the text that name_of gives for each
  // (a null text counts as ""), computing each item's collation key only once.
  template <typename T, typename NameOf>
  static void sort_by_name(std::vector<T>& items, NameOf name_of) {
    const CollationKeys key_of;
    std::vector<std::pair<std::string, T>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items) keyed.emplace_back(key_of(name_of(item)), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& entry : keyed) items.push_back(std::move(entry.second));
  }

  // Deletes the folder and everything below it, hidden entries included, never following a
  // symbolic link (a link is deleted like a file). Returns true;
  // the first GIO error is thrown and the entries not yet reached stay.
  static bool remove_directory_recursive(const Glib::RefPtr<Gio::File>& directory);
};
