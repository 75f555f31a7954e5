/*
 * Stores key frames in a dense table where possible and in a sparse map otherwise. An index below
 * the dense size is looked up in the dense table alone, so Set moves sparse entries over whenever
 * the table grows past them.
 */
#include "battle/keys/KeyFrameStore.h"

namespace Game {

void KeyFrameStore::Set(const FrameRolesKeyData& keyFrame) {
  std::uint32_t index = keyFrame.frameIndex;
  // With an empty table, index 255 grows it to 256 slots, while index 256 goes to the sparse map.
  if (index >= dense_.size() && index < kDenseLimit && index - dense_.size() < kDenseReach) {
    // Growing may relocate the slots, so a pointer obtained earlier from Find must not be kept
    // across Set.
    dense_.resize(std::size_t(index) + 1);
    // Keep every sparse index above the dense table.
    while (!sparse_.empty() && sparse_.begin()->first < dense_.size()) {
      auto node = sparse_.extract(sparse_.begin());
      Slot& moved = dense_[node.key()];
      moved.present = true;
      moved.data = std::move(node.mapped());
    }
  }
  if (index < dense_.size()) {
    Slot& slot = dense_[index];
    if (!slot.present) ++count_;
    slot.present = true;
    slot.data.frameIndex = index;
    slot.data.ls.assign(keyFrame.ls.begin(), keyFrame.ls.end());
    return;
  }
  auto [it, added] = sparse_.try_emplace(index);
  if (added) ++count_;
  it->second = keyFrame;
}

const FrameRolesKeyData* KeyFrameStore::Find(std::uint32_t frameIndex) const {
  if (frameIndex < dense_.size()) {
    const Slot& slot = dense_[frameIndex];
    return slot.present ? &slot.data : nullptr;
  }
  auto it = sparse_.find(frameIndex);
  return it == sparse_.end() ? nullptr : &it->second;
}

void KeyFrameStore::Clear() {
  for (Slot& slot : dense_) {
    // Slots stay allocated, and clearing a list keeps its capacity for the next battle.
    slot.present = false;
    slot.data.ls.clear();
  }
  sparse_.clear();
  count_ = 0;
}

}  // namespace Game
