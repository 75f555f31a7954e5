#pragma once
// The result of a battle in one sentence for a person, e.g.
//   red (1001, AI level 100) beats blue (1002, normal) on time at frame 4200: life 9730 to 725
// printed by the battle tools on standard error beside the result text on standard output.
#include "battle/driver/GameManager.h"

#include <string>

namespace tools {

// How a side is shown: its hero id and, when given, who plays it ("1001, AI level 100").
struct SideLabel {
  std::string hero;
  std::string player;  // "" when nobody is named
};

// The label of an AI spec of AIBattleSetup: "AI level N", "no AI" for none, the name otherwise.
std::string OpponentLabel(const std::string& spec);

// The sentence for the battle as it stands: who beat whom (or the draw), by knockout or on time,
// the frame it ended at and the life of red and blue (on time, with their shares of their full
// life when the two differ, since time is judged on shares).
std::string ResultLine(const Game::GameManager& manager, const SideLabel& red, const SideLabel& blue);

}  // namespace tools
