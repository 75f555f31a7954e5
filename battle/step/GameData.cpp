/*
 * Puts a battle's result, rate, lists and counters back to their starting values, clearing
 * fpsDuration with curFps so no slow motion carries over.
 */
#include "battle/step/GameData.h"

#include "battle/base/Fps.h"
#include "battle/base/GameResultState.h"

namespace Game {

GameData::GameData() : resultState(GameResultState::UnDefine), curFps(Fps::LOGIC) {}

void GameData::CleanCache() {
  lsGameObj.clear();
  dicData.Clear();
  resultState = GameResultState::UnDefine;
  fpsDuration = 0;
  ConterFrame = 0;
  ConterFrameReduce = 0;
  uniqueIDIndex = 0;
  curFps = Fps::LOGIC;
}

}  // namespace Game
