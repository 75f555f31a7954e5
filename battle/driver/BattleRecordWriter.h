#pragma once
// Writes a battle as a record of the replay format ({"battleRounds": [one round]}) from the key
// triples fed through the immediate door before each logic frame. The lockstep replay applies key
// frame F just before logic frame F x NETDIS, so the keys fed before logic frame c go into key
// frame ceil(c / NETDIS): a replay of the record sees every key at that frame or a little later.
// A battle of computer opponents also writes into the battle state itself, so the replay of its
// record is a battle of its own, reproduced by the record alone.
#include "battle/driver/PlayerInfo.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Game {

class BattleRecordWriter {
 public:
  // The two players, red then blue; their hero ids must be decimal numbers (the record's heroId).
  // Raises BattleError otherwise.
  explicit BattleRecordWriter(std::vector<PlayerInfo> players);

  // The triples fed just before logic frame `logicFrame` (1 or more, not decreasing).
  void Add(std::uint32_t logicFrame, std::span<const std::uint32_t> triples);
  std::string Text() const;

 private:
  struct KeyFrame {
    std::uint32_t index;
    std::vector<std::uint32_t> triples;
  };
  std::vector<PlayerInfo> players_;
  std::vector<KeyFrame> frames_;
};

}  // namespace Game
