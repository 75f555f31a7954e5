/*
 * Finds the move a key edge starts. NextAnimateKeyIndex turns the physical key into a
 * facing-relative one, walks the rows filed under it, tests each row's key pattern and hands the
 * matching ones to JudgeCanChangeAni. The judge refuses at the first failed test: energy, air
 * state, cancel level, the row's conditions, thrown objects still out, and last the current act.
 * Broken row data raises BattleError instead of counting as a mismatch, but only once the judge
 * reaches it.
 */
#include "battle/step/KeyAnimate.h"

#include "battle/data/BattleArgs.h"
#include "battle/base/BattleError.h"
#include "battle/base/Fps.h"
#include "battle/step/GameObjQuery.h"
#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyFun.h"
#include "battle/keys/KeyState.h"

namespace Game {
namespace {

// A gap between two frame stamps is inside the window when it is at most DOUBLEDIS.
bool InWindow(std::uint32_t from, std::uint32_t to) {
  // The subtraction is unsigned, so a stamp later than to wraps to a huge gap and fails: from 10
  // to 8 gives 4294967294. Widening to 64 bits keeps that value from turning negative and passing.
  return std::int64_t(std::uint32_t(to - from)) <= std::int64_t(Fps::DOUBLEDIS);
}

bool DoubleMatches(RoleKeyState& keys, int key, bool side, std::uint32_t stamp) {
  std::uint32_t c = keys.GetKeyDownFrame(key, side, stamp);
  if (c == 0 || !InWindow(c, stamp)) return false;
  // Any key pressed after the earlier press breaks the double tap. The key itself passes this
  // test, since its own stamp equals c.
  for (int k = 0; k < RoleKeyState::kKeys; ++k) {
    if (keys.GetKeyDownFrame(k, side, stamp) > c) return false;
  }
  return true;
}

bool TwoKeyMatches(const MeChineStateItem& row, bool side, std::uint32_t word) {
  for (std::size_t i = 0; i + 1 < row.lsKey.size(); ++i) {
    // The row stores facing-relative keys while the key word holds physical ones, so each key is
    // flipped before the lookup. The last key of the row is not tested here.
    int physical = KeyBoardUtil::GetFlipXKey(row.lsKey[i], side);
    if (KeyBoardUtil::GetClientKeyState(word, physical) != 1) return false;
  }
  return true;
}

bool SericeKeyMatches(const MeChineStateItem& row, RoleKeyState& keys, bool side, std::uint32_t stamp) {
  std::size_t n = row.lsKey.size();
  if (n < 2) return true;
  std::uint32_t c = stamp;
  // Walks back from the key before the last, moving c to each press found, so the window applies
  // to each gap and not to the whole sequence. Presses at 90, 95 and 100 need a window of 5, not
  // 10.
  for (std::size_t i = n - 1; i-- > 0;) {
    if (i >= 1) {
      std::uint32_t d = keys.GetKeyDownFrame(row.lsKey[i], side, c);
      if (d == 0 || !InWindow(d, c)) return false;
      c = d;
    } else {
      // The first key may count by its release as well as its press, so a key held for long and
      // let go just before the next one still starts the sequence.
      std::uint32_t u = keys.GetKeyUpFrame(row.lsKey[0], side, c);
      std::uint32_t e = keys.GetKeyDownFrame(row.lsKey[0], side, c);
      return (u != 0 && InWindow(u, c)) || (e != 0 && InWindow(e, c));
    }
  }
  return true;
}

}  // namespace

int KeyAnimate::NextAnimateKeyIndex(std::uint32_t keyWord, int key, int keyState, std::uint32_t curFrame,
                                    GameLogicManager&, GameObjData& o, const GameObjList& list) {
  const RoleJsonData& data = *o.roleJsonData;
  std::string_view being = o.gameObjFrameData.sBeing;
  bool isAll = data.dicAllActs.contains(being);
  bool isHitBack = data.dicHitBackActs.contains(being);
  bool side = o.gameObjPropery.IsRightSideByEnemy();
  int facingKey = KeyBoardUtil::GetFlipXKey(key, side);
  auto group = data.dicMechine.find(facingKey);
  if (group == data.dicMechine.end()) return -1;
  const auto& rows = group->second;
  // Rows are tried from last to first and the first accepted one wins, so a later row takes
  // priority over an earlier one under the same key.
  for (std::size_t i = rows.size(); i-- > 0;) {
    const MeChineStateItem& row = *rows[i];
    bool match;
    if (keyState == KeyState::Down) {
      if (row.iFun == KeyFun::Action) {
        match = true;
      } else if (row.iFun == KeyFun::Double) {
        match = DoubleMatches(o.keyStateInfo, facingKey, side, curFrame);
      } else if (row.iFun == KeyFun::TwoKey) {
        match = TwoKeyMatches(row, side, keyWord);
      } else if (row.iFun == KeyFun::SericeKey) {
        match = SericeKeyMatches(row, o.keyStateInfo, side, curFrame);
      } else {
        match = false;
      }
    } else if (keyState == KeyState::Up) {
      // A release starts only Up rows, and a press never does. A key state that is neither skips
      // the pattern test and leaves the decision to the judge.
      match = row.iFun == KeyFun::Up;
    } else {
      match = true;
    }
    if (match && JudgeCanChangeAni(row, o, list, isAll, isHitBack, o.gameObjFrameData.goon)) return row.index;
  }
  return -1;
}

// Levels 0 and 10 never allow a cancel. Level 15 accepts a row power of 15 at any time, or 5 once
// the act has hit and isActHitBlood is set; level 23 accepts 3 after a hit alone.
bool KeyAnimate::GoonOn(int level, int rowPower, bool isActHit, bool isActHitBlood) {
  if (level != 0 && level != 10 && rowPower >= level) return true;
  if (level >= 11 && isActHit && isActHitBlood && rowPower >= level - 10) return true;
  if (level >= 21 && isActHit && rowPower >= level - 20) return true;
  return false;
}

// Runs for every condition, so even one that reads no argument, such as IsEnemyAtk, needs its own
// group, which may be empty. The reference points into the row.
const std::vector<std::string>& KeyAnimate::ConditionArgs(const GameObjData& o, const MeChineStateItem& row,
                                                          std::size_t i) {
  if (!row.lsCdtArgs || i >= row.lsCdtArgs->size()) {
    throw BattleError(o.gameObjPropery.roleid + ": move row " + std::to_string(row.index) + " (" + row.sAct +
                      "): condition \"" + row.lsCdtFun[i] + "\" has no argument group");
  }
  return (*row.lsCdtArgs)[i];
}

namespace {

const std::string& FirstArg(const GameObjData& o, const MeChineStateItem& row, std::size_t i,
                            const std::vector<std::string>& args) {
  if (args.empty()) {
    throw BattleError(o.gameObjPropery.roleid + ": move row " + std::to_string(row.index) + " (" + row.sAct +
                      "): condition \"" + row.lsCdtFun[i] + "\" needs an argument");
  }
  return args[0];
}

// Unlike FirstArg, a missing or empty distance is allowed here and falls back to
// NEARTHROWDISTANCE.
int DistanceArg(const std::vector<std::string>& args) {
  if (!args.empty() && !args[0].empty()) return RequireInt("condition distance", args[0]);
  return Fps::NEARTHROWDISTANCE;
}

}  // namespace

bool KeyAnimate::JudgeCanChangeAni(const MeChineStateItem& row, const GameObjData& o, const GameObjList& list,
                                   bool isAll, bool isHitBack, int curGoon) {
  const GameObjPropery& p = o.gameObjPropery;
  // The row's energy is in units of 100: a row asking for 30 needs 3000.
  if (p.energy < row.energy * 100) return false;
  bool inAir = o.InAir();
  if (row.inAir == 0 && inAir) return false;
  if (row.inAir == 1 && !inAir) return false;
  // One number carries two cancel levels, and passing either is enough: 1523 is split into 15 and
  // 23. An unused half of 0 never passes in GoonOn.
  int hi = IntDiv(curGoon, 100);
  int lo = IntMod(curGoon, 100);
  if (!GoonOn(hi, row.goon, p.isActHit, p.isActHitBlood) && !GoonOn(lo, row.goon, p.isActHit, p.isActHitBlood)) {
    return false;
  }
  std::string_view being = o.gameObjFrameData.sBeing;
  if (row.sAct == being) return false;
  if (row.sAct == "r1" && !GameObjQuery::EnoughPower(o, 100)) return false;

  for (std::size_t i = 0; i < row.lsCdtFun.size(); ++i) {
    const std::string& name = row.lsCdtFun[i];
    const std::vector<std::string>& args = ConditionArgs(o, row, i);
    // A condition name that matches no branch keeps this value and so does not hold the row back.
    // The same goes for Need with a first argument other than power.
    bool holds = true;
    if (name == "IsEnemyAtk") {
      holds = GameObjQuery::IsEnemyAtk(o, list);
    } else if (name == "NearThrow") {
      holds = GameObjQuery::NearThrow(o, list, DistanceArg(args));
    } else if (name == "Near") {
      holds = GameObjQuery::OnlyNearThrow(o, list, DistanceArg(args));
    } else if (name == "Was") {
      holds = GameObjQuery::Was(o, FirstArg(o, row, i, args));
    } else if (name == "WallDistance") {
      holds = GameObjQuery::WallDistance(o, RequireInt("condition WallDistance", FirstArg(o, row, i, args)));
    } else if (name == "High") {
      // The height matters only while falling; High1 tests it at any speed.
      holds = p._vY >= 0 || p.pos.y >= RequireInt("condition High", FirstArg(o, row, i, args));
    } else if (name == "High1") {
      holds = p.pos.y >= RequireInt("condition High1", FirstArg(o, row, i, args));
    } else if (name == "Need") {
      if (!args.empty() && args[0] == "power") {
        if (args.size() < 2) throw BattleError(p.roleid + ": condition \"Need\" power needs an amount");
        holds = GameObjQuery::EnoughPower(o, RequireInt("condition Need", args[1]));
      }
    } else if (name == "CounterNeed") {
      holds = p.canCounter;
    } else if (name == "NoThrow") {
      holds = !GameObjQuery::HasThrow(list, p.uniqueID, args);
    }
    if (!holds) return false;
  }

  // A role cannot repeat a throw while its object is still in the list. The part of the object's
  // name after four characters is compared with the row's act, so 1001x5 blocks x5. The length
  // check comes first because substr throws on a shorter name.
  for (std::size_t i = 2; i < list.size(); ++i) {
    const GameObjData& own = *list[i];
    if (own.gameObjPropery.parentID != p.uniqueID) continue;
    const std::string& resName = own.roleJsonData->strResName;
    if (resName.size() < 4) throw BattleError("thrown object \"" + resName + "\": role id shorter than 4 characters");
    if (std::string_view(resName).substr(4) == row.sAct) return false;
  }

  // SubAct takes the general set of acts minus the listed ones, AddAct the general set plus them,
  // and OnlyAct the listed ones alone. An unknown type refuses the row.
  switch (row.actType) {
    case MechineAct::SubAct:
      if (!row.dicAct) throw BattleError(p.roleid + ": move row " + std::to_string(row.index) + " has no \"Actls\"");
      if (row.dicAct->contains(being)) return false;
      return isAll;
    case MechineAct::OnlyAct:
      if (!row.dicAct) throw BattleError(p.roleid + ": move row " + std::to_string(row.index) + " has no \"Actls\"");
      return row.dicAct->contains(being);
    case MechineAct::AddAct:
      if (!row.dicAct) throw BattleError(p.roleid + ": move row " + std::to_string(row.index) + " has no \"Actls\"");
      return row.dicAct->contains(being) || isAll;
    case MechineAct::AllAct: return isAll;
    case MechineAct::HitBackAct: return isHitBack;
    default: return false;
  }
}

}  // namespace Game
