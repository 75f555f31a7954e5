#pragma once
// One key frame: its index (from 1) and a flat run of (battle-object unique id, frame stamp,
// key word) triples.
#include <cstdint>
#include <vector>

namespace Game {

struct FrameRolesKeyData {
  std::uint32_t frameIndex = 0;
  std::vector<std::uint32_t> ls;
};

}  // namespace Game
