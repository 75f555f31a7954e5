#pragma once
// The touch key producer: each InputUpdate reads the 15 game keys from the live on-screen
// controller (JoytackController), offers the word stamped with the frame plus the counter-hit
// freeze in progress, and ends the controller's touch frame. In guide mode a key 0 to 3 that
// reads Down posts the guide event. Without a live controller nothing happens.
#include <cstdint>

#include "battle/keys/GameInput.h"

namespace Game {

class TouchInput : public GameInput {
 public:
  TouchInput() { type = 1; }

  void InputUpdate(GameData& gameData, std::uint32_t currentFrameCount) override;
  void CleanCache() override;
};

}  // namespace Game
