/*
 * Packs the controller's key states into one word, two bits a key, and ends the touch frame once
 * the keys are read.
 */
#include "input/touch/TouchInput.h"

#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyState.h"
#include "battle/step/GameData.h"
#include "input/KeyWord.h"
#include "input/touch/JoytackController.h"

namespace Game {

void TouchInput::InputUpdate(GameData& gameData, std::uint32_t currentFrameCount) {
  JoytackController* controller = JoytackController::instance();
  if (!controller) return;
  std::uint32_t word = 0;
  for (int key : KeyBoardUtil::instance().lsGameKey) {
    int state = controller->getKeystate(key);
    if (isGuideing && state == KeyState::Down) PostGuideEvent(static_cast<std::size_t>(key));
    // Key 5 in state 3 adds 3 << 10; the mask keeps the shift at 30 or less.
    word |= static_cast<std::uint32_t>(state & 3) << (2 * (key & 15));
  }
  addInputData(currentFrameCount + static_cast<std::uint32_t>(gameData.ConterFrame), word);
  // Resetting before the loop would lose the stick's press and release edges.
  controller->resetBtn();
}

void TouchInput::CleanCache() {
  GameInput::CleanCache();
  if (JoytackController* controller = JoytackController::instance()) controller->CleanCache();
}

}  // namespace Game
