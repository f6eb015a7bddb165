#pragma once

#include <string>

namespace Lists {

// The last jump character and how often it was typed in a row.
class Jump {
 public:
  // The occurrence to look for first: 0 for a new character, one more for the same again.
  int type(char character);
  // The occurrence asked for was not found: start again from the first.
  void restart() { count_ = 0; }

  // Selects the next item starting with the character in a selector: the first for a new
  // character, the one after for the same again, and the first once none follows.
  template <typename Selector>
  void select_in(Selector& selector, char character) {
    const std::string text(1, character);
    if (type(character) > 0) {
      if (selector.select_item_starting_with(text, count_)) return;
      restart();
    }
    selector.select_item_starting_with(text, 0);
  }

  char get_character() const { return character_; }
  int get_count() const { return count_; }

 private:
  char character_ = 0;
  int count_ = 0;
};

}  // namespace Lists
