#pragma once
// Result codes of a battle.
namespace Game {

struct GameResultState {
  static constexpr int UnDefine = -1;
  static constexpr int GAMEING = 1;  // in progress
  static constexpr int LeftWin = 2;
  static constexpr int RightWin = 3;
  static constexpr int Drawgame = 4;
};

}  // namespace Game
