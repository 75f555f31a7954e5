/*
 * Stores and finds the frame records of an act in a sequence kept sorted by frame index, so both
 * methods use the same binary search. Adding a frame twice raises an error, while looking up an
 * absent frame yields the shared empty record.
 */
#include "battle/AniInfo.h"

#include <algorithm>

namespace Game {

namespace {
bool Before(const std::pair<int, GameObjFrameData>& entry, int index) { return entry.first < index; }
}  // namespace

void AniInfo::Add(int frameIndex, GameObjFrameData record) {
  auto it = std::lower_bound(dicFrameData.begin(), dicFrameData.end(), frameIndex, Before);
  if (it != dicFrameData.end() && it->first == frameIndex) {
    throw Json::Error("act \"" + sAct + "\": frame " + std::to_string(frameIndex) + " is stored twice");
  }
  // Inserting at the lower bound keeps the order that both searches rely on.
  dicFrameData.emplace(it, frameIndex, record);
}

const GameObjFrameData& AniInfo::getFrameIndex(int frameIndex) const {
  auto it = std::lower_bound(dicFrameData.begin(), dicFrameData.end(), frameIndex, Before);
  if (it != dicFrameData.end() && it->first == frameIndex) return it->second;
  return GameObjFrameData::emptyFrameData();
}

}  // namespace Game
