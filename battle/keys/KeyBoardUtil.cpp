/*
 * Fills the key order and the letter table; a letter's position is its key index.
 */
#include "battle/keys/KeyBoardUtil.h"

namespace Game {

KeyBoardUtil::KeyBoardUtil() {
  static const char* const letters[] = {"d", "a", "w", "s", "u", "i", "j", "k", "l", "o", "z", "x", "c", "v", "b"};
  for (int i = 0; i < 15; ++i) {
    lsGameKey.push_back(i);
    dicKeyMap.insert_or_assign(letters[i], i);
  }
}

}  // namespace Game
