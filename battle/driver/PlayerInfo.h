#pragma once
// One player entering a battle.
#include <string>

namespace Game {

struct PlayerInfo {
  unsigned playerID = 0;     // account id
  std::string playerRoleID;  // hero id of the hero table, as decimal text
  int hp = 0;                // starting life
  int power = 0;             // starting power
  int energy = 0;            // starting energy
  int heroSkinColor = 0;
};

}  // namespace Game
