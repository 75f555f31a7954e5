#pragma once
// One act of a role: its sparse frame records and the attack facts derived from them when the role
// is decoded (where the hits start and end, whether it can be guarded, what it spawns).
#include "battle/base/BattleEnums.h"
#include "battle/data/GameObjFrameData.h"
#include "battle/base/GameRect.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game {

struct AniInfo {
  std::vector<std::pair<int, GameObjFrameData>> dicFrameData;  // by frame index, ascending
  AtkRangeState atkRangeState = AtkRangeState::None;  // attack range of the act's last hit
  bool bCanDefence = true;
  bool bAtkAct = false;
  bool bThrow = false;               // the act spawns a thrown object
  std::string sThrow;                // first object of the last spawning frame; "" when none
  int throwAtkStartIndex = -1;       // frame after the last spawning frame
  std::string sAct;
  int atkStartIndex = -1;            // first frame of the first hit
  int atkEndIndex = -1;              // last frame, before the final one, whose merged state holds a hit
  int hittype = 0;                   // of the last hit row found
  int combohit = 1;                  // of the last hit row found
  int stopTime = 0;                  // the argument of the act's "StopTime" callback
  int frameCount = 0;                // "framecount"
  const std::vector<GameRect>* lsAtkRect = nullptr;  // hit rectangles of the first frame with a hit

  // Stores a frame's record; a repeated index raises Json::Error.
  void Add(int frameIndex, GameObjFrameData record);
  // The frame's record, or the shared empty record when the frame has none (read-only).
  const GameObjFrameData& getFrameIndex(int frameIndex) const {
    if (frameIndex >= 0 && frameIndex < frameCount && std::size_t(frameCount) == slots_.size()) {
      std::int32_t slot = slots_[std::size_t(frameIndex)];
      return slot < 0 ? GameObjFrameData::emptyFrameData() : dicFrameData[std::size_t(slot)].second;
    }
    return SearchFrame(frameIndex);
  }

 private:
  const GameObjFrameData& SearchFrame(int frameIndex) const;  // acts without the slot table

  // For acts of up to kDenseFrames frames: the position in dicFrameData of each frame's record,
  // -1 for none, so that the per-frame lookup is one read.
  static constexpr int kDenseFrames = 4096;
  std::vector<std::int32_t> slots_;
};

}  // namespace Game
