/*
 * Keeps an act's records sorted by frame and maintains slots_ beside them, so getFrameIndex can
 * usually read a record directly and falls back to the binary search in SearchFrame otherwise.
 */
#include "battle/data/AniInfo.h"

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
  // Taken before emplace, which invalidates the iterator.
  bool last = it == dicFrameData.end();
  dicFrameData.emplace(it, frameIndex, record);
  // With slots_ empty, lookups go through SearchFrame.
  if (frameCount <= 0 || frameCount > kDenseFrames) {
    slots_.clear();
    return;
  }
  if (slots_.size() != std::size_t(frameCount)) {
    slots_.assign(std::size_t(frameCount), -1);
    // A new or resized table lacks the earlier records, so the full rebuild below must run.
    last = false;
  }
  if (last && frameIndex >= 0 && frameIndex < frameCount) {
    slots_[std::size_t(frameIndex)] = std::int32_t(dicFrameData.size() - 1);
    return;
  }
  // An insertion in the middle shifts later positions: adding frame 3 between 0 and 5 moves 5 from
  // position 1 to 2.
  std::fill(slots_.begin(), slots_.end(), -1);
  for (std::size_t i = 0; i < dicFrameData.size(); ++i) {
    int f = dicFrameData[i].first;
    if (f >= 0 && f < frameCount) slots_[std::size_t(f)] = std::int32_t(i);
  }
}

const GameObjFrameData& AniInfo::SearchFrame(int frameIndex) const {
  auto it = std::lower_bound(dicFrameData.begin(), dicFrameData.end(), frameIndex, Before);
  if (it != dicFrameData.end() && it->first == frameIndex) return it->second;
  return GameObjFrameData::emptyFrameData();
}

}  // namespace Game
