#pragma once
// One queued spawn of a thrown object, made from a frame's spawn list and consumed at the end of
// the logic frame.
#include "battle/base/BattleEnums.h"
#include "battle/base/GamePos.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

struct ThrowInfo {
  std::string strAct;           // the spawner's act
  bool bLink = false;           // linked to the spawner
  std::uint32_t parentID = 0;   // the spawner's id
  std::string strResName;       // the throw's row in the throw table
  RoleType type = RoleType(0);  // the spawner's side
  GamePos pos;                  // the spawn point
  bool isFlipX = false;         // the spawner's facing
  bool isBottom = false;
  bool isInScreen = false;
  bool isInside = false;

  ThrowInfo() = default;
  ThrowInfo(std::uint32_t parent, std::string_view resName, std::string_view act, RoleType side, GamePos at,
            bool flipX, bool link, bool bottom, bool inside, bool inScreen)
      : strAct(act), bLink(link), parentID(parent), strResName(resName), type(side), pos(at), isFlipX(flipX),
        isBottom(bottom), isInScreen(inScreen), isInside(inside) {}
};

}  // namespace Game
