#pragma once
// The keyboard key producer of one local player: each InputUpdate reads the keys bound to the 15
// game keys (see KeyWord.h) and offers the word, stamped with the frame plus the counter-hit freeze
// in progress, to the key-record base.
//
// P1Input reads the first player's bindings from the persistent store ("KeyCode.D" ... "KeyCode.B",
// each an integer key code; absent keys take the letters d a w s u i j k l o z x c v b). A stored
// binding that is not an integer, or names no key, takes its default with a warning in the log.
// P2Input binds the arrows and keypad 4 5 1 2 3 6 to keys 0 to 9 and nothing to keys 10 to 14.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/keys/GameInput.h"

namespace Game {

class KeyBoardInput : public GameInput {
 public:
  KeyBoardInput() { type = 2; }

  std::vector<std::int32_t> lstKeyBoard;  // entry i: the key code read for game key i

  static std::unique_ptr<KeyBoardInput> P1Input();
  static std::unique_ptr<KeyBoardInput> P2Input();
  // The store keys and defaults of the first player, in key order.
  static const char* const kStoreKeys[15];
  static const std::int32_t kP1Defaults[15];
  static const std::int32_t kP2Keys[10];

  void SetInput(const std::vector<std::int32_t>& codes) { lstKeyBoard = codes; }
  void InputUpdate(GameData& gameData, std::uint32_t currentFrameCount) override;
};

}  // namespace Game
