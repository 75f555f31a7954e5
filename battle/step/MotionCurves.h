#pragma once
// The motion curves: named rules that turn a speed and an acceleration kept in a state record into
// one displacement per logic frame. X curves keep no object of their own (their state is _vX, _fX
// and _reduceX); each Y curve is an object held by the state record (moveY).
#include "battle/step/GameObjPropery.h"

#include <span>
#include <string_view>

namespace Game {

class GameData;

class BaseMoveY {
 public:
  virtual ~BaseMoveY() = default;
  virtual int moveY(GameObjPropery& objData);
  // The speed and acceleration from the first two arguments.
  virtual void Init(GameObjPropery& objData, std::span<const std::string_view> arrArg);
};

class AmoveY : public BaseMoveY {  // "fy_a": constant acceleration
 public:
  int moveY(GameObjPropery& objData) override;
};

class BmoveY : public BaseMoveY {  // "fy_b": GRAVITY while rising, the own acceleration after
 public:
  int moveY(GameObjPropery& objData) override;
};

class CmoveY : public BaseMoveY {  // "fy_c": a juggled object keeps the first pair of arguments
 public:
  int moveY(GameObjPropery& objData) override;
  void Init(GameObjPropery& objData, std::span<const std::string_view> arrArg) override;
};

class DmoveY : public AmoveY {  // "fy_d": the first pair for durationFrame steps, then the second
 public:
  int moveY(GameObjPropery& objData) override;
  void Init(GameObjPropery& objData, std::span<const std::string_view> arrArg) override;

  int new_vy = 0;
  int new_fy = 0;
  int durationFrame = 0;
};

class AmoveX {  // "fx_a", "fx_e": friction towards 0
 public:
  static int moveX(GameObjPropery& objData);
};

class BmoveX {  // "fx_b": no motion
 public:
  static int moveX(GameObjPropery&) { return 0; }
};

class CmoveX {  // "fx_c": percentage decay
 public:
  static int moveX(GameObjPropery& objData);
  static int moveX(int vX, int fX);  // the decay step on plain values
};

class DmoveX {  // "fx_toEnemy": to the far side of the enemy role in one frame, then held
 public:
  static int moveX(const GameData* gameData, GameObjPropery& objData);
};

}  // namespace Game
