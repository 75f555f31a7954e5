#pragma once
// One battle's state: its objects (the two roles first, then the thrown objects in spawn order),
// every key frame received, the result, the logic rate and its slow-motion time, the counter-hit
// freeze, the id counter and the camera position.
#include "battle/step/GameObjData.h"
#include "battle/keys/KeyFrameStore.h"

#include <cstdint>

namespace Game {

class GameData {
 public:
  GameData();

  GameObjList lsGameObj;
  KeyFrameStore dicData;     // key frames by key-frame index, kept for the whole battle
  int resultState;           // a GameResultState code
  int curFps;                // current logic rate
  int fpsDuration = 0;       // logic frames of slow motion still to run
  int ConterFrame = 0;       // length of the current counter-hit freeze
  int ConterFrameReduce = 0;  // frames of it still to run
  std::uint32_t uniqueIDIndex = 0;  // the last unique id given; the roles are 1 and 2
  int cameraPosX = 0;

  // Empties the objects and key frames and resets the counters; the camera position stays.
  void CleanCache();
  void FpsChange(int newfps, int duration) {
    curFps = newfps;
    fpsDuration = duration;
  }
};

}  // namespace Game
