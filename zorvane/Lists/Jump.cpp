/*
 * Counts repeats of a typed character: a, a, b gives 0, 1, 0.
 */
#include "Lists/Jump.h"

namespace Lists {

int Jump::type(char character) {
  if (character == character_) {
    ++count_;
  } else {
    character_ = character;
    count_ = 0;
  }
  return count_;
}

}  // namespace Lists
