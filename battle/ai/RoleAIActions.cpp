// The computer opponent's actions: what each result kind does, the weighted choice among startable
// moves, the guard, the walks, and the translation of a move-table row into key words.
#include "battle/ai/RoleAI.h"

#include "battle/base/BattleError.h"
#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/keys/KeyFun.h"
#include "battle/keys/KeyState.h"
#include "battle/base/RandomSource.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/ai/RoleAIUtil.h"

#include <algorithm>

namespace Game {

using ai::BackKey;
using ai::ForwardKey;
using ai::Word;

// Each decision becomes key words queued for given frames plus a frame, comandEndFrame, that says
// how long the command lasts. AIDoAction picks the action for a result kind; moves are then either
// drawn by weight in AIOtherAct or named directly in DoAct, and both end in DoCommand, which turns
// a move row's keys into words. The guard, the walks, the stand and the rush build their words
// themselves. The words gather in keyPack as flat pairs of frame and word, and lastframeKeyData
// remembers the latest so that a held crouch is not sent twice. The move lists must already hold
// the rows that can start now, because nothing here checks that again.
void RoleAI::addInputData(std::uint32_t frameIndex, std::uint32_t keyData) {
  keyPack.push_back(frameIndex);
  keyPack.push_back(keyData);
  lastframeKeyData = keyData & keyValue;
}

void RoleAI::addInputData(GameObjData& objData, std::uint32_t frameIndex, std::uint32_t keyData,
                          std::uint32_t lastWord) {
  // The object's key state is set before the word is queued. DoCommand uses this for TwoKey rows,
  // passing the word without its last key, so the last key is the only one that is new.
  objData.keyStateInfo.SetCurrentKeyState(lastWord);
  addInputData(frameIndex, keyData);
}

void RoleAI::DrawAtkInterval(const GameObjData& own) {
  nextAtkInterval = AfterFrames(own, RandomSource::Shared().Range(configMinAtkInterval, configMaxAtkInterval));
}

bool RoleAI::AIDoAction(const AILeafResult& r, GameData& g, GameObjData& own) {
  const int kind = r.judgeDoType;
  // Kinds 0, 12 and 13 leave doActionType alone, so after an attack of kind 9 a one-frame wait of
  // kind 12 still leaves 9 there.
  if (kind != 0 && kind != 12 && kind != 13) doActionType = kind;
  switch (kind) {
    case 1:
      return AIOtherAct(lsCounterAtkMechineItem, own, g);
    case 2: {
      GameObjData* attacker = GetAtkEnemy(own, g);
      if (!attacker) return false;
      // The guard's own answer is dropped: once an attacker is found the kind counts as done, even
      // when Defence declines and sends no key.
      Defence(own, *attacker, EnemyAct(*attacker), g);
      return true;
    }
    case 3:
      // With randomComboTime 3 the combo goes on at counts 0 to 2 and stops at 3, which lets the
      // caller see false.
      if (!enemy || std::int64_t(enemy->gameObjPropery.comboCount) >= randomComboTime) return false;
      ComboAtk(lsInRectAtkMechineItem, own, g);
      return true;
    case 4:
      return AIGo(true, own, g);
    case 5:
      return AIGo(false, own, g);
    case 6:
      return AIStand(own, g);
    case 7:
      return AIRush(own, g);
    case 8:
      return AIOtherAct(lsNormalMechineItem, own, g);
    case 9:
      // The next interval is drawn before a move is chosen, here and in kinds 10 and 11, so it is
      // renewed even when the list is empty. Kind 9 then reports true in any case, while 10 and 11
      // pass on whether a move was chosen.
      DrawAtkInterval(own);
      AIOtherAct(lsFirstAtkMechineItem.empty() ? lsAtkMechineItem : lsFirstAtkMechineItem, own, g);
      return true;
    case 10:
      DrawAtkInterval(own);
      return AIOtherAct(lsInRectAtkMechineItem, own, g);
    case 11:
      DrawAtkInterval(own);
      return AIOtherAct(lsBodyStateAtkMechineItem, own, g);
    case 12:
      comandEndFrame = AfterFrames(own, 1);
      return true;
    case 13:
      comandEndFrame = AfterFrames(own, r.iArg);
      addInputData(currentFrame, Word(ForwardKey(own), KeyState::Downed));
      return true;
    case 14:
      return DoAct(r.sArg, own, g);
    default:
      return false;
  }
}

// A weighted draw over running totals. With flawConfig 1, rows a1, hard_attack and back_off weigh
// 100, 2 and 800, so lsFlaw holds 100, 102 and 902; a draw of 101 passes the first total and picks
// hard_attack. A row of weight 0 repeats the total before it and so can't be picked.
bool RoleAI::AIOtherAct(const RowList& rows, GameObjData& own, GameData& g) {
  lsFlaw.clear();
  if (rows.empty()) return false;
  int sum = 0;
  for (const MeChineStateItem* row : rows) {
    sum += std::max(ActFlaw(row->sAct, own.IsAttackAct(row->sAct)), 0);
    lsFlaw.push_back(sum);
  }
  // The sum is 0 when only walks are on offer or flawConfig is 0; there is then no range to draw
  // from.
  if (sum <= 0) return false;
  const int r = RandomSource::Shared().Range(0, sum);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (lsFlaw[i] > r) {
      DoCommand(*rows[i], own, g, false);
      break;
    }
  }
  return true;
}

// The order of the tests matters. The exact name "rush" gets 800 before the prefix test would give
// 100 to attacks that begin with it, and r1 and hard_attack get their tiny weights before isAttack
// is looked at.
int RoleAI::ActFlaw(std::string_view act, bool isAttack) const {
  const int f = flawConfig;
  if (act == "move_forward" || act == "move_backward") return 0;
  if (act == "jump" || act == "jump_back") return 300 * f;
  if (act == "dodge_front" || act == "dodge_back") return 500 * f;
  if (act == "back_off" || act == "jump_front" || act == "rush") return 800 * f;
  if (act == "hard_attack") return 2 * f;
  if (act == "r1") return f;
  if (!isAttack) return 5 * f;
  const bool light = act.starts_with("rush") || act.starts_with("air_c") || act.starts_with("air_a") ||
                     act.starts_with("air_b") || (act.size() == 2 && (act[0] == 'a' || act[0] == 'b'));
  return light ? 100 * f : 30 * f;
}

// Declining comes first, before any key or comandEndFrame is touched, so a false answer leaves the
// command state as it was.
bool RoleAI::Defence(GameObjData& own, const GameObjData& attacker, const AniInfo& info, GameData&) {
  const AtkRangeState range = info.atkRangeState;
  if ((range == AtkRangeState::Down && defenceType == 1) || (range == AtkRangeState::Up && defenceType == 2) ||
      info.hittype == 1)
    return false;
  std::uint32_t word;
  // This test precedes the range test, so a low attack with bCanDefence false is answered with key
  // 4 and not with key 3.
  if (!info.bCanDefence)
    word = Word(4, KeyState::Down);
  else if (range == AtkRangeState::Down)
    word = Word(3, KeyState::Down);
  else
    word = Word(BackKey(own), KeyState::Downed);

  std::int64_t window;
  if (info.bThrow) {
    auto thrown = RoleJsonDataCache::instance().getRoleJsonData(info.sThrow);
    // A thrown object whose move lasts 30 frames, with throwAtkStartIndex 12, is guarded against
    // for 30 + 20 + 12 = 62 frames, or 52 when it has a single animation.
    window = thrown->AniFrameCount("move") + (thrown->dicAni.size() == 1 ? 10 : 20) + info.throwAtkStartIndex;
  } else if (attacker.gameObjPropery.roleSubType == RoleSubType::RoleSubTypeThrow) {
    window = 20;
  } else {
    // What is left of the attack: with atkEndIndex 18, stopTime 2 and nextIndex 6 the guard lasts
    // 10 frames. An end of -1 means none is set, and nextAniStartAktIndex takes its place.
    window = std::int64_t(info.atkEndIndex != -1 ? info.atkEndIndex : nextAniStartAktIndex) - info.stopTime -
             attacker.gameObjPropery.nextIndex;
  }
  comandEndFrame = AfterFrames(own, window);
  Emit(own, currentFrame, word);
  return true;
}

bool RoleAI::AIGo(bool forward, GameObjData& own, GameData&) {
  const std::string& act = own.gameObjPropery.sActName;
  if (!(forward ? act == "move_forward" : act == "move_backward"))
    Emit(own, currentFrame, Word(forward ? ForwardKey(own) : BackKey(own), KeyState::Downed));
  // With limits 5000 and 30000, walking forward at 4000 is short (drawn from 10 and 20) and
  // walking back there is long (20 and 40). Between the limits both are short; exactly on a limit
  // both are long, since every comparison is strict.
  const bool quick = (curDis < configMinDis && forward) || (curDis > configMaxDis && !forward) ||
                     (configMinDis < curDis && curDis < configMaxDis);
  comandEndFrame = AfterFrames(own, quick ? RandomSource::Shared().Range(10, 20) : RandomSource::Shared().Range(20, 40));
  return true;
}

bool RoleAI::AIStand(GameObjData& own, GameData&) {
  comandEndFrame = AfterFrames(own, RandomSource::Shared().Range(20, 40));
  Emit(own, currentFrame, 0);
  return true;
}

bool RoleAI::AIRush(GameObjData& own, GameData&) {
  const std::uint32_t word = Word(ForwardKey(own), KeyState::Down);
  Emit(own, currentFrame, word);
  // The same word on two successive frames is the double tap that DoCommand also sends for Double
  // rows.
  Emit(own, currentFrame + 1, word);
  comandEndFrame = AfterFrames(own, 30);
  return true;
}

bool RoleAI::DoAct(std::string_view acts, GameObjData& own, GameData& g) {
  // The first name found in either list wins, so "provoke,a1" tries a1 only when provoke can't
  // start. Empty names are skipped, and the last name moves start past the size, which ends the
  // loop.
  for (std::size_t start = 0; start <= acts.size();) {
    std::size_t comma = acts.find(',', start);
    if (comma == std::string_view::npos) comma = acts.size();
    std::string_view name = acts.substr(start, comma - start);
    start = comma + 1;
    if (name.empty()) continue;
    for (const RowList* list : {&lsNormalMechineItem, &lsAtkMechineItem}) {
      auto row = std::find_if(list->begin(), list->end(), [&](const MeChineStateItem* r) { return r->sAct == name; });
      if (row != list->end()) {
        DoCommand(**row, own, g, false);
        return true;
      }
    }
  }
  if (acts == "stand") return AIStand(own, g);
  if (acts == "sding") {
    // The guard writes straight into the battle; the enemy's isAIAtkAct is never cleared again.
    if (enemy) {
      enemy->gameObjPropery.isAtkAct = true;
      enemy->gameObjPropery.isAIAtkAct = true;
    }
    own.keyStateInfo.SetKeyState(BackKey(own), KeyState::Downed);
    own.Go("sding", 10);
    return true;
  }
  return false;
}

void RoleAI::DoCommand(const MeChineStateItem& row, GameObjData& own, GameData& g, bool combo) {
  const AniInfo& info = own.Ani(row.sAct);
  if (info.bAtkAct) {
    FutureAIRoleHit(g, own, info, true);
    // An attack holds the command until two frames past its first active frame; other moves hold
    // it for 5. The rectangles recorded by the look-ahead change only if a hit is predicted.
    comandEndFrame = AfterFrames(own, std::int64_t(info.atkStartIndex) + 2);
  } else {
    comandEndFrame = AfterFrames(own, 5);
  }
  if (row.iFun == KeyFun::Up) {
    if (row.lsKey.empty())
      throw BattleError(own.gameObjPropery.roleid + ": move row " + std::to_string(row.index) + " (" + row.sAct +
                        ") has no key");
    Emit(own, currentFrame, Word(row.lsKey.front(), KeyState::Up));
    return;
  }
  const bool mirrored = own.gameObjPropery.isRightSideByEnemy;
  const int n = int(row.lsKey.size());
  std::uint32_t word = 0, held = 0;
  for (int i = 0; i < n; ++i) {
    int k = row.lsKey[i];
    // Keys 0 and 1 are swapped on the right side, so a row's key 0 always means towards the enemy,
    // as in ForwardKey.
    if (mirrored && (k == 0 || k == 1)) k = 1 - k;
    if (row.iFun == KeyFun::Double) {
      // AIRush replaces the 5 frames set above with 30 and presses the forward key. Inside a combo
      // the row's own keys are tapped and the shorter time stands.
      if (row.sAct == "rush" && !combo) {
        AIRush(own, g);
        continue;
      }
      Emit(own, currentFrame, Word(k, KeyState::Down));
      Emit(own, currentFrame + 1, Word(k, KeyState::Down));
    } else if (row.iFun == KeyFun::SericeKey) {
      // The series ends at the current frame; a stamp that would fall below frame 1 is frame 1.
      std::int64_t stamp = std::int64_t(currentFrame) - n + i + 1;
      // Three keys at frame 10 get stamps 8, 9 and 10; at frame 2 they get 0, 1 and 2, and the 0
      // is raised to 1. The signed 64-bit sum keeps an early frame from wrapping round.
      Emit(own, std::uint32_t(std::max<std::int64_t>(stamp, 1)), Word(k, KeyState::Down));
    } else if (i < n - 1) {
      word |= Word(k, KeyState::Downed);
    } else {
      held = word;
      word |= Word(k, KeyState::Down);
    }
  }
  // These rows have sent their keys inside the loop, and word is still 0; going on would send a
  // word with all keys up.
  if (row.iFun == KeyFun::Double || row.iFun == KeyFun::SericeKey) return;
  if (row.sAct == "crouch") {
    word = Word(3, KeyState::Downed);
    // A crouch that is already held is not sent again, though comandEndFrame has been extended
    // above.
    if (lastframeKeyData == word) return;
    Emit(own, currentFrame, word);
  } else if (row.iFun == KeyFun::TwoKey) {
    addInputData(own, currentFrame, word, held);
  } else {
    Emit(own, currentFrame, word);
  }
}

void RoleAI::LogAtkList(const RowList& rows) const {
  if (rows.empty()) return;
  std::string line;
  for (const MeChineStateItem* row : rows) line += row->sAct + ",";
  Fps::Log(line);
}

}  // namespace Game
