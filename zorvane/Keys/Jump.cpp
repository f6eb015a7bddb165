/*
 * Narrows a typed code to an ASCII letter or digit and counts its repeats, a changed character
 * restarting the count at 0.
 */
#include "Keys/Jump.h"

namespace Keys {

char jump_character(uint16_t unicode) {
  if (unicode > 255) return 0;
  char c = static_cast<char>(unicode);
  bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  return letter_or_digit ? c : 0;
}

int Jump::type(char character) {
  if (character == character_) {
    ++count_;
  } else {
    character_ = character;
    count_ = 0;
  }
  return count_;
}

}  // namespace Keys
