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

  // Stable sort of items by the caseless order of the text that name_of gives for each
  // (a null text counts as ""), computing each item's collation key only once.
  template <typename T, typename NameOf>
  static void sort_by_name(std::vector<T>& items, NameOf name_of) {
    std::vector<std::pair<std::string, T>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items) keyed.emplace_back(collate_key(name_of(item)), std::move(item));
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
