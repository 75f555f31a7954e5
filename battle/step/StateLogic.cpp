#include "battle/step/StateLogic.h"

#include "battle/base/Fps.h"
#include "battle/step/GameObjData.h"

#include <array>

namespace Game {

// Indexed by state + 1; the row of None (0) is never read (it is an error like any unknown state).
const std::array<StateLogic::StateRow, 25> StateLogic::kStates{{
    {1, 0, 0, 0, 0},  // UnDefine
    {0, 0, 0, 0, 0},  // None: reported
    {1, 1, 0, 0, 0},  // Normal
    {0, 2, 0, 0, 0},  // DOGE
    {1, 1, 1, 4, 2},  // Defence
    {1, 1, 2, 0, 0},  // HitBack
    {1, 0, 0, 0, 0},  // Nihility
    {1, 3, 0, 0, 0},  // Down
    {0, 1, 0, 0, 0},  // Through
    {1, 1, 0, 1, 2},  // Block1
    {1, 1, 0, 0, 0},  // Invincible
    {1, 1, 3, 0, 0},  // HitFly
    {2, 1, 0, 0, 0},  // JumpThrough
    {1, 4, 0, 0, 0},  // DOGEUp
    {1, 5, 0, 0, 0},  // DOGEDown
    {1, 1, 0, 2, 2},  // Block2
    {1, 1, 0, 3, 2},  // Block3
    {1, 1, 0, 1, 1},  // HardAttack1
    {1, 1, 0, 2, 1},  // HardAttack2
    {1, 1, 0, 3, 1},  // HardAttack3
    {1, 6, 0, 0, 0},  // DOGEMid
    {0, 4, 0, 0, 0},  // DOGEThroughUp
    {0, 6, 0, 0, 0},  // DOGEThroughMid
    {0, 5, 0, 0, 0},  // DOGEThroughDown
    {1, 1, 0, 0, 0},  // ThroughNihility
}};

const StateLogic::StateRow& StateLogic::BadState() {
  static constexpr StateRow kFallback{1, 1, 1, 0, 0};
  Fps::ErrorLog("状态出错");
  return kFallback;
}

namespace {

constexpr int kStateNihility = 5;
constexpr int kStateDown = 6;
constexpr int kStateThroughNihility = 23;

bool LyingOrVoid(int state) { return state == kStateNihility || state == kStateDown; }

}  // namespace

bool StateLogic::IsThrough(const GameObjData& x, const GameObjData& y) {
  int xs = int(x.gameObjFrameData.state);
  int ys = int(y.gameObjFrameData.state);
  if (xs == kStateThroughNihility && LyingOrVoid(ys)) return true;
  if (ys == kStateThroughNihility && LyingOrVoid(xs)) return true;
  int a = BodyThroughState(xs);
  int b = BodyThroughState(ys);
  if (a * b == 0) return true;
  if (b == 2 && !x.InAir() && x.gameObjPropery._frameMoveY > 0) return true;
  if (a == 2 && !y.InAir() && y.gameObjPropery._frameMoveY > 0) return true;
  return false;
}

}  // namespace Game
