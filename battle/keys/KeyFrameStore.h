#pragma once
// The key frames of one battle by key-frame index (GameData.dicData). Key frames normally arrive
// numbered from 1 without gaps, so they sit in a dense table that keeps its storage across
// battles (storing a key frame then allocates nothing); an index far ahead of the others goes to
// a sparse map instead, so no index makes the table grow without bound.
#include "battle/keys/FrameRolesKeyData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Game {

class KeyFrameStore {
 public:
  // Stores a copy of the key frame under its index, replacing an earlier one of that index.
  void Set(const FrameRolesKeyData& keyFrame);
  const FrameRolesKeyData* Find(std::uint32_t frameIndex) const;
  bool Contains(std::uint32_t frameIndex) const { return Find(frameIndex) != nullptr; }
  std::size_t Count() const { return count_; }
  // Forgets every key frame.
  void Clear();

  // f(const FrameRolesKeyData&) for every stored key frame in index order.
  template <class F>
  void ForEach(F&& f) const {
    for (const Slot& slot : dense_) {
      if (slot.present) f(slot.data);
    }
    for (const auto& [index, data] : sparse_) f(data);
  }

 private:
  struct Slot {
    bool present = false;
    FrameRolesKeyData data;
  };
  static constexpr std::uint32_t kDenseReach = 256;       // how far ahead the dense table grows
  static constexpr std::uint32_t kDenseLimit = 1u << 20;  // dense indices stay below this

  std::vector<Slot> dense_;
  std::map<std::uint32_t, FrameRolesKeyData> sparse_;  // indices above the dense table
  std::size_t count_ = 0;
};

}  // namespace Game
