#pragma once

#include <giomm/file.h>
#include <glibmm/ustring.h>

#include <algorithm>
#include <cstddef>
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

  // The positions of items in the caseless order of the text that name_of gives for each (a null
  // text counts as ""), equal texts in their order; keys receives each item's collation key.
  template <typename T, typename NameOf>
  static std::vector<std::size_t> order_by_name(const std::vector<T>& items, NameOf name_of,
                                                std::vector<std::string>& keys) {
    const CollationKeys key_of;
    keys.clear();
    keys.reserve(items.size());
    for (const auto& item : items) keys.push_back(key_of(name_of(item)));
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Positions move, not items: the keys are computed once and the items moved once.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
  }

  // Stable sort of items by the caseless order of the text that name_of gives for each
  // (a null text counts as ""), computing each item's collation key only once.
  template <typename T, typename NameOf>
  static void sort_by_name(std::vector<T>& items, NameOf name_of) {
    std::vector<std::string> keys;
    const auto order = order_by_name(items, name_of, keys);
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::size_t position : order) sorted.push_back(std::move(items[position]));
    items = std::move(sorted);
  }

  // Deletes the folder and everything below it, hidden entries included, never following a
  // symbolic link (a link is deleted like a file). Returns true;
  // the first GIO error is thrown and the entries not yet reached stay.
  static bool remove_directory_recursive(const Glib::RefPtr<Gio::File>& directory);
};
