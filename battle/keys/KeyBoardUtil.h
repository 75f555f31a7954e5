#pragma once
// The key order, the letters of the role data files and the key-word helpers.
#include "battle/base/Dictionary.h"
#include "battle/base/Singleton.h"

#include <cstdint>
#include <vector>

namespace Game {

class KeyBoardUtil : public Singleton<KeyBoardUtil> {
 public:
  KeyBoardUtil();

  std::vector<int> lsGameKey;  // the 15 key indices in key order
  Dictionary<int> dicKeyMap;   // "d" 0, "a" 1, "w" 2, "s" 3, "u" 4, "i" 5, "j" 6, "k" 7, "l" 8, "o" 9, "z" .. "b" 10-14
  int gameUseKey = 10;         // keys 0 to 9 are applied to a role's key table and drive moves

  // The 2-bit state of key index (taken modulo 16) in the word.
  static int GetKeyBoardState(std::uint32_t word, int index) { return int((word >> (2 * (index & 15))) & 3); }
  // Its is-down bit.
  static int GetClientKeyState(std::uint32_t word, int index) { return int((word >> (2 * (index & 15))) & 1); }
  static int GetClientState(int state) { return state & 1; }
  // With flip set, key 0 becomes 1 and key 1 becomes 0; other keys are unchanged.
  static int GetFlipXKey(int key, bool flip) {
    if (flip && key == 0) return 1;
    if (flip && key == 1) return 0;
    return key;
  }
};

}  // namespace Game
