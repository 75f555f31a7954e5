/*
 * Answers yes-or-no and distance questions about battle objects for rules that choose acts or
 * judge hits. The functions read positions, states and counters and change nothing. Those that
 * scan the list tell opponents by a different roleType and roles from thrown objects by id or list
 * position.
 */
#include "battle/step/GameObjQuery.h"

#include "battle/base/Fps.h"
#include "battle/base/IntMath.h"
#include "battle/step/StateLogic.h"

#include <algorithm>

namespace Game {

int GameObjQuery::BesideTo(const GameObjData& o, const GameObjData& e) {
  int x = o.gameObjPropery.pos.x;
  int ex = e.gameObjPropery.pos.x;
  if (ex > x) return 1;
  if (ex < x) return -1;
  return o.FaceTo();
}

// Gap between the push boxes, each taken as centred on pos.x; negative when they overlap. At x 100
// and 180 with widths 50 and 40 it is 80 - 25 - 20 = 35.
int GameObjQuery::BodyDistance(const GameObjData& o, const GameObjData& e) {
  int w1 = o.BodyPushBodyRect().size.width;
  int w2 = e.BodyPushBodyRect().size.width;
  return Abs(o.gameObjPropery.pos.x - e.gameObjPropery.pos.x) - w1 / 2 - w2 / 2;
}

// Measures to the wall the object faces, not the nearest one. Facing -x at x 250, a wallDistance
// of 3 means 250 < 300, so true.
bool GameObjQuery::WallDistance(const GameObjData& o, int wallDistance) {
  const GameObjPropery& p = o.gameObjPropery;
  int distance = p.isflipX ? p.pos.x : Fps::MAX_LENGTH - p.pos.x;
  return distance < wallDistance * 100;
}

bool GameObjQuery::NearThrow(const GameObjData& o, const GameObjList& list, int nearDis) {
  for (const auto& e : list) {
    const GameObjPropery& p = e->gameObjPropery;
    if (p.roleType == o.gameObjPropery.roleType || p.uniqueID > 2) continue;
    int state = int(e->gameObjFrameData.state);
    // Code 3 is left out because CanBeHit accepts it only for attacks with atkFlr set.
    int hittable = StateLogic::CanBeHitState(state);
    if (p.comboCount == 0 && StateLogic::HitBackState(state) == 0 && hittable >= 1 && hittable <= 6 &&
        hittable != 3 && p._invincibleThrowFrame <= 0 && !e->InAir() && BodyDistance(o, *e) <= nearDis) {
      return true;
    }
  }
  return false;
}

bool GameObjQuery::OnlyNearThrow(const GameObjData& o, const GameObjList& list, int nearDis) {
  for (const auto& e : list) {
    const GameObjPropery& p = e->gameObjPropery;
    if (p.roleType != o.gameObjPropery.roleType && p.uniqueID <= 2 && BodyDistance(o, *e) <= nearDis) return true;
  }
  return false;
}

bool GameObjQuery::IsEnemyAtk(const GameObjData& o, const GameObjList& list) {
  if (list.size() < 2) return false;
  const auto& distances = Fps::instance().dicAtkDistance;
  // Attackers in flight mostly share one distance class: the last class's reach is kept.
  int lastClass = 0;
  const int* reach = nullptr;
  // Needed because lastClass starts at 0, which could be a real class; without it the first lookup
  // might be skipped.
  bool looked = false;
  for (const auto& e : list) {
    const GameObjPropery& p = e->gameObjPropery;
    if (p.roleType == o.gameObjPropery.roleType || !p.isAtkAct) continue;
    const int distanceClass = e->gameObjFrameData.atkDistance;
    if (!looked || distanceClass != lastClass) {
      auto it = distances.find(distanceClass);
      reach = it == distances.end() ? nullptr : &it->second;
      lastClass = distanceClass;
      looked = true;
    }
    // A class without a table entry has no reach and never counts as a threat.
    if (reach && Abs(o.gameObjPropery.pos.x - p.pos.x) < *reach) return true;
  }
  return false;
}

// The argument is a percentage of one bar: 150 with maxpower 1000 asks for 1500.
bool GameObjQuery::EnoughPower(const GameObjData& o, int power) {
  return o.gameObjPropery.power >= IntDiv(power * o.gameObjPropery.maxpower, 100);
}

bool GameObjQuery::HasThrow(const GameObjList& list, std::uint32_t uniqueID,
                                const std::vector<std::string>& strThrow) {
  for (std::size_t i = 2; i < list.size(); ++i) {
    const GameObjPropery& p = list[i]->gameObjPropery;
    if (p.parentID == uniqueID && std::find(strThrow.begin(), strThrow.end(), p.roleid) != strThrow.end()) return true;
  }
  return false;
}

bool GameObjQuery::Was(const GameObjData& o, std::string_view sAniName) {
  const auto& last = o.gameObjPropery.lsLastActs;
  // Index 0 is the newest act, so index 1 is the one before it.
  return last.size() >= 2 && last[1] == sAniName;
}

bool GameObjQuery::CanBeHit(int beHitInvincible, RoleState beHitState, AtkRangeState range, HitState hitState,
                                TrueFalseState atkFlr) {
  if (beHitInvincible > 0) return false;
  // Invincibility has already overruled everything. For codes 4 and 5 HitDoge ignores the range,
  // while code 6 looks at the range alone. Unlisted codes cannot be hit.
  switch (StateLogic::CanBeHitState(int(beHitState))) {
    case 1: return true;
    case 2: return hitState == HitState::HitDoge;
    case 3: return atkFlr == TrueFalseState::True;
    case 4: return hitState == HitState::HitDoge || range != AtkRangeState::Up;
    case 5: return hitState == HitState::HitDoge || range != AtkRangeState::Down;
    case 6: return range != AtkRangeState::Mid;
    default: return false;
  }
}

}  // namespace Game
