#pragma once
// The move command matcher: when a key of a role is pressed or released, it finds the rows of the
// role's move state machine filed under that key, checks each row's key pattern against the
// role's key table within the double-tap window, and asks the judge whether the role may leave its
// current frame for the row's act. Stateless: matching depends only on its arguments.
#include "battle/step/GameObjData.h"
#include "battle/data/MeChineStateItem.h"
#include "battle/base/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class GameLogicManager;

class KeyAnimate : public Singleton<KeyAnimate> {
 public:
  // The index of the row this key edge starts, or -1. key is a physical key; the logic manager is
  // not used.
  static int NextAnimateKeyIndex(std::uint32_t keyWord, int key, int keyState, std::uint32_t curFrame,
                                 GameLogicManager& gameLogic, GameObjData& objData, const GameObjList& gameObjList);
  // May the object start the row's act now, from cancel level curGoon?
  static bool JudgeCanChangeAni(const MeChineStateItem& row, const GameObjData& objData,
                                const GameObjList& gameObjList, bool isAll, bool isHitBack, int curGoon);
  // The cancel test of one level.
  static bool GoonOn(int level, int rowPower, bool isActHit, bool isActHitBlood);
  // The argument group of condition i of the row; a missing group raises BattleError.
  static const std::vector<std::string>& ConditionArgs(const GameObjData& objData, const MeChineStateItem& row,
                                                      std::size_t i);
};

}  // namespace Game
