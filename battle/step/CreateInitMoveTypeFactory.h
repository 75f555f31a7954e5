#pragma once
// Starts motion curves, evaluates their speed tokens and computes their per-frame values.
// A frame starts a curve with text arguments; the hit rules and frame callbacks start curves with
// numbers. Missing arguments raise BattleError; numbers that do not parse count as 0, except the
// duration of "fy_d", which must be an integer.
#include "battle/step/GameObjPropery.h"

#include <string_view>
#include <vector>

namespace Game {

class GameData;

class CreateInitMoveTypeFactory {
 public:
  // From a frame's argument list (null when the frame gave none).
  static void InitMoveXTypeAndFun(std::string_view type, GameObjPropery& objData, const std::vector<std::string_view>* arrArg);
  static void InitMoveXTypeAndFun(std::string_view type, GameObjPropery& objData, int vX, int fX, int reduceX);
  static void InitMoveYTypeAndFun(std::string_view type, GameObjPropery& objData, const std::vector<std::string_view>* arrArg);
  static void InitMoveYTypeAndFun(std::string_view type, GameObjPropery& objData, int vY, int fY);

  // Speed tokens: "vx" (the current speed), "vx" with an operator (*, +, -, /) and a number,
  // "-vx" (reversed) with the same forms, or a plain number.
  static int SpeedXValue(const GameObjPropery& objData, std::string_view strValue);
  static int SpeedYValue(const GameObjPropery& objData, std::string_view strValue);
  // "g" keeps the current acceleration, "G" is the role's gravity, else a number.
  static int AccYValue(const GameObjPropery& objData, std::string_view strValue);

  // This frame's values of the current curves (0 for an unknown name or no curve).
  static int MoveX(const GameData* gameData, GameObjPropery& objData);
  static int MoveY(GameObjPropery& objData);
};

}  // namespace Game
