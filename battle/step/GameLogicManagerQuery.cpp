// The manager's own battle queries, its key door and the automatic controls.
#include "battle/data/BattleArgs.h"
#include "battle/base/BattleError.h"
#include "battle/data/DataText.h"
#include "battle/base/Fps.h"
#include "battle/step/GameLogicManager.h"
#include "battle/step/KeyAnimate.h"
#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyState.h"
#include "battle/step/StateLogic.h"
#include "battle/base/IntMath.h"
#include "battle/base/IsOneOf.h"

#include <algorithm>

namespace Game {
namespace {

// Keys 0 and 1 read relative to the enemy: 0 is forward, 1 is back. Key 3 is read unmirrored.
bool Held(GameObjData& o, int key) {
  // The mirror follows the side the object stands on, not isflipX, so Forward stays toward the
  // enemy even while the object still faces away.
  bool mirror = key <= 1 && o.gameObjPropery.isRightSideByEnemy;
  return o.keyStateInfo.GetClientKeyState(key, mirror) == 1;
}
constexpr int kForward = 0;
constexpr int kBack = 1;
constexpr int kDown = 3;

void FaceTheEnemy(GameObjData& o) { o.gameObjPropery.isflipX = o.gameObjPropery.isRightSideByEnemy; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

const std::vector<GameObjData*>& GameLogicManager::GetEnemys(RoleType type, const GameObjList& list,
                                                              RoleSubType roleSubType) {
  // The result is the manager's own lsGameObj, handed out by reference. The next call passes the
  // same vector to CollectEnemies, so don't keep the reference across calls.
  GameObjQuery::CollectEnemies(type, list, roleSubType, lsGameObj);
  return lsGameObj;
}

bool GameLogicManager::IsRightSideByEnemy(const GameObjData& o, const GameObjList& list) const {
  const GameObjData* e = GetEnemy(o.gameObjPropery.roleType, list);
  if (!e) return false;
  int x = o.gameObjPropery.pos.x;
  int ex = e->gameObjPropery.pos.x;
  // At equal x the current facing decides, so an object level with its enemy keeps its side: 500
  // against 500 gives true with isflipX set and false without it.
  return x > ex || (x == ex && o.gameObjPropery.isflipX);
}

bool GameLogicManager::IsNearWall(const GameObjData& e) const {
  int x = e.gameObjPropery.pos.x;
  int w = e.szBody().width;
  // pos.x is taken as the middle of the body, so half the width reaches toward the wall. A body 80
  // wide counts as near once its centre is 40 or less from the inner edge of either wall block.
  return x <= Fps::VIEW_WALLLBLOCK + w / 2 || x >= Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK - w / 2;
}

// ---------------------------------------------------------------------------------------------
// The key door

void GameLogicManager::KeyBoard(GameObjData& o, std::vector<std::uint32_t>& history, GameObjList& list,
                                std::uint32_t curFrameCount, std::size_t oldCmdCount) {
  // history holds pairs of frame stamp and key word, while oldCmdCount counts single numbers, not
  // pairs. Pairs from oldCmdCount on are new and update keyStateInfo; older ones are read again
  // just to match moves.
  KeyBoardUtil& keys = KeyBoardUtil::instance();
  bool stopped = o.IsStopFrame();
  int best = -1;
  long cut = -1;
  std::size_t pairs = history.size() / 2 * 2;
  for (std::size_t i = 0; i < pairs; i += 2) {
    std::uint32_t stamp = history[i];
    std::uint32_t word = history[i + 1];
    // Old pairs past KEYBOARD_RECORD frames are skipped, and cut marks them for erasing below. A
    // new pair is read whatever its stamp.
    if (i < oldCmdCount && stamp + std::uint32_t(Fps::KEYBOARD_RECORD) < curFrameCount) {
      cut = long(i);
      continue;
    }
    for (int n = 0; n < keys.gameUseKey && n < int(keys.lsGameKey.size()); ++n) {
      int k = keys.lsGameKey[std::size_t(n)];
      int s = KeyBoardUtil::GetKeyBoardState(word, k);
      if (i >= oldCmdCount) {
        o.keyStateInfo.SetKeyState(k, s);
        if (s == KeyState::Up) o.keyStateInfo.SetKeyUpFrameIndex(k, stamp);
        if (s == KeyState::Down) o.keyStateInfo.SetKeyDownFrameIndex(k, stamp);
      }
      // During a stop frame key states are still recorded but no move is matched. The pairs stay
      // in history, so the move can be found after the stop unless they have expired or been
      // trimmed by then.
      if (!stopped && (s == KeyState::Up || s == KeyState::Down)) {
        int row = KeyAnimate::NextAnimateKeyIndex(word, k, s, stamp, *this, o, list);
        // The highest row index wins, so the order of lsMechine ranks the moves. On a tie the
        // earlier pair keeps cut.
        if (row > best) {
          best = row;
          cut = long(i);
        }
      }
    }
  }
  if (best == -1) {
    // No move matched: everything up to and including the pair at cut goes, then at most the last
    // 8 numbers, four pairs, stay. With cut = 4, entries 0 to 5 are erased.
    if (cut >= 0) history.erase(history.begin(), history.begin() + std::min<long>(cut + 2, long(history.size())));
    if (history.size() > 8) history.erase(history.begin(), history.end() - 8);
    return;
  }
  const MeChineStateItem& row = o.roleJsonData->lsMechine.at(std::size_t(best));
  o.Go(row.sAct, 0);
  // Go refuses when a different act of equal or higher priority is queued. Returning here leaves
  // energy, power and history as they were, so the input can match again on a later call.
  if (o.gameObjPropery.sNextActName != row.sAct) return;
  o.ClearComboHit();
  GameObjPropery& p = o.gameObjPropery;
  for (std::size_t c = 0; c < row.lsCdtFun.size(); ++c) {
    if (row.lsCdtFun[c].find("Need") == std::string_view::npos) continue;
    const std::vector<std::string>& args = KeyAnimate::ConditionArgs(o, row, c);
    if (args.empty() || args[0] != "power") continue;
    if (args.size() < 2) throw BattleError(p.roleid + ": move " + row.sAct + ": condition \"Need\" power needs an amount");
    p.power -= IntDiv(-(p.maxpower * RequireInt("condition Need", args[1])), 100);
  }
  p.energy -= row.energy * 100;
  if (cut >= 0) {
    // The pairs up to the match are used up, and at most 4 of the numbers after them stay. With 10
    // numbers, cut = 2 gives max(4, 6) = 6 and leaves two pairs; cut = 8 gives 10 and empties
    // history.
    long drop = std::max(cut + 2, long(history.size()) - 4);
    history.erase(history.begin(), history.begin() + std::min<long>(drop, long(history.size())));
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic controls

void GameLogicManager::MoveRightNow(GameObjData& o, GameObjList&) {
  // Go only queues an act, so sBeing stays the same through this chain and for the controls that
  // Update calls next.
  const GameObjFrameData& r = o.gameObjFrameData;
  std::string_view act = r.sBeing;
  if (IsOneOf(act, "stand", "rush_end", "relax", "sding") && r.goon == 1) {
    if (Held(o, kForward)) {
      FaceTheEnemy(o);
      o.Go("move_forward", 0);
    } else if (Held(o, kBack) && act != "sding") {
      FaceTheEnemy(o);
      o.Go("move_backward", 0);
    }
  } else if (act == "crouch" || act == "crouching") {
    if (!Held(o, kDown)) o.Go("crouch_end", 0);
  } else if (act == "move_backward" || act == "move_forward") {
    bool forward = Held(o, kForward);
    bool back = Held(o, kBack);
    // With both directions held none of these branches applies, so the walk in progress goes on.
    if (!back && !forward) {
      o.Go("stand", 0);
    } else if (act == "move_backward" && forward && !back) {
      o.Go("move_forward", 0);
    } else if (act == "move_forward" && back && !forward) {
      o.Go("move_backward", 0);
    }
  } else if (act == "rush") {
    if (!Held(o, kBack) && !Held(o, kForward)) o.Go("rush_end", 0);
  } else if (act == "sd") {
    if (!Held(o, kBack) && !Held(o, kForward)) o.Go("sd_end", 0);
  }
}

void GameLogicManager::CrouchRightNow(GameObjData& o, GameObjList&) {
  const GameObjFrameData& r = o.gameObjFrameData;
  if (!o.InAir() && r.goon == 1 && r.bodyState != BodyState::Down && Held(o, kDown)) o.Go("crouch", 0);
}

void GameLogicManager::SwitchDefence(GameObjData& o, GameObjList&) {
  const GameObjFrameData& r = o.gameObjFrameData;
  std::string_view act = r.sBeing;
  bool down = Held(o, kDown);
  if (act == "sd") {
    // MoveRightNow runs earlier in Update and may already have queued sd_end. Both names normally
    // rate 200 and Go keeps the first of equals, so the release then wins over the switch to cd.
    if (down && r.goon > 0) o.Go("cd", 0);
  } else if (act == "cd") {
    if (!down && r.goon > 0) o.Go("sd", 0);
  } else if (act == "sd_hit") {
    // A guard that is taking a hit switches height at once, without waiting for goon.
    if (down) o.Go("cd_hit", 0);
  } else if (act == "cd_hit") {
    if (!down) o.Go("sd_hit", 0);
  }
}

void GameLogicManager::DefenceEnd(GameObjData& o, GameObjList&) {
  const GameObjFrameData& r = o.gameObjFrameData;
  GameObjPropery& p = o.gameObjPropery;
  std::string_view act = r.sBeing;
  if (act == "sd_hit") {
    // The count also drops while goon is below 2, so the hold time and the hit animation run side
    // by side.
    --p._defHitFrame;
    if (r.goon < 2) return;
    if (p._defHitFrame > 0) {
      o.Stop();
    } else {
      o.Go("sd_hit_re", 0);
    }
  } else if (act == "cd_hit") {
    --p._defHitFrame;
    if (r.goon < 2) return;
    // Go has to follow Stop, because it clears isStopAni and rewinds nextIndex so that the
    // recovery act can play.
    o.Stop();
    if (p._defHitFrame <= 0) o.Go("cd_hit_re", 0);
  } else if (act == "ad_hit") {
    if (o.InAir() && r.goon >= 2) {
      o.Stop();
      if (Abs(p._vX) < 2 * Fps::FLASCALL) o.Go("ading", 0);
    }
  }
}

void GameLogicManager::FaceEnemy(GameObjData& o, GameObjList& list) {
  if (!GetEnemy(o.gameObjPropery.roleType, list)) return;
  const GameObjFrameData& r = o.gameObjFrameData;
  GameObjPropery& p = o.gameObjPropery;
  std::string_view act = r.sBeing;
  if (r.flipXState != TrueFalseState::True || act == "turn" || act == "crouch_turn") return;
  bool facingAway = p.isflipX != p.isRightSideByEnemy;
  if (act == "stand" || act == "crouch") {
    if (facingAway) o.Go(act == "stand" ? "turn" : "crouch_turn", 0);
  } else if (act == "move_forward") {
    if (facingAway) {
      // Swapping the walk act and the facing together keeps the walk going the same way across the
      // stage: forward with the old facing is backward with the new one.
      o.Go("move_backward", 0);
      FaceTheEnemy(o);
    }
  } else if (act == "move_backward") {
    if (facingAway) {
      o.Go("move_forward", 0);
      FaceTheEnemy(o);
    }
  } else if (o.ChangeBeing() && !o.BeingUTK()) {
    // These acts are turned only when ChangeBeing holds, so an attack already under way isn't
    // turned around when the enemy crosses over.
    bool turns = p.isAtkAct || IsOneOf(act, "jump", "jump_front", "jump_back") || act.starts_with("dodge_front") ||
                 act.starts_with("dodge_back") ||
                 IsOneOf(act, "back_off", "rush", "ad", "cd", "sd", "db", "counter", "counter_air");
    if (turns && facingAway) {
      FaceTheEnemy(o);
      o.MirrorVX(act);
    }
  }
}

void GameLogicManager::BeAttackRecover(GameObjData& o, GameObjList&) {
  GameObjFrameData& r = o.gameObjFrameData;
  GameObjPropery& p = o.gameObjPropery;
  std::string_view act = r.sBeing;
  if (StateLogic::HitBackState(int(r.state)) == 2) {
    --p._defHitFrame;
    if (!act.ends_with("_re")) {
      if (p._defHitFrame <= 0) {
        scratchAct_.assign(act);
        scratchAct_ += "_re";
        o.Go(scratchAct_, 0);
        // The counter now times the recovery act. Adding instead of assigning keeps any overshoot:
        // with 12 recovery frames, a count of 0 becomes 12 and a count of -1 becomes 11.
        p._defHitFrame += o.roleJsonData->AniFrameCount(scratchAct_);
      }
    } else if (p._defHitFrame <= 0) {
      // The name is set by hand because this end doesn't come from frame data; ClearCombo looks
      // for "end" there to decide whether the combo is over.
      r.callBackName = "end";
      o.End();
    }
  } else if (act == "fall_drag" && Abs(p._vX) < Fps::HITRECOVERSPEED * Fps::FLASCALL) {
    o.Go("fall_drag_re", 0);
  }
}

void GameLogicManager::DefenceEnemy(GameObjData& o, GameObjList& list) {
  const GameObjFrameData& r = o.gameObjFrameData;
  std::string_view act = r.sBeing;
  const bool air = o.InAir();
  // The guard an attack in reach would start, and the guard its absence would end. The attacks
  // are looked for (a walk over the list) only when one of the two applies, so the objects that
  // neither hold a guard key nor guard cost nothing here.
  const char* guard = nullptr;
  // The order matters: on the ground with bodyState Mid, Back wins over Down and asks for sd.
  // SwitchDefence then lowers it to cd while Down stays held.
  if (r.bodyState == BodyState::Mid && !air && Held(o, kBack)) {
    guard = "sd";
  } else if (Held(o, kDown)) {
    guard = "cd";
  } else if (air && Held(o, kBack)) {
    guard = "ad";
  }
  const char* end = nullptr;
  if (act == "sd" || act == "sding") {
    end = "sd_end";
  } else if (act == "cd" || act == "cding") {
    end = "cd_end";
  } else if (air && (act == "ad" || act == "ading")) {
    end = "ad_end";
  }
  if (!guard && !end) return;
  // An attack in reach with no guard key held leaves a running guard alone; the end act is queued
  // only once no attack is in reach.
  if (IsEnemyAtk(o, list)) {
    if (guard) DefenceAct(o, guard);
  } else if (end) {
    o.Go(end, 0);
  }
}

void GameLogicManager::DefenceAct(GameObjData& o, std::string_view act) {
  const GameObjFrameData& r = o.gameObjFrameData;
  std::string_view being = r.sBeing;
  int level = StateLogic::BeHitLVState(int(r.state));
  if (level == 0 && (r.goon == 1 || IsOneOf(o.gameObjPropery.sNextActName, "stand", "crouching", "crouch")) &&
      being != "back_off" && being != "back_off_end") {
    o.Go(act, 0);
  } else if (level == 4 && being != act) {
    const std::string* end = dicSDEnd.find(act);
    // A guard that is just ending resumes through its dicSDIng act instead of starting over. An
    // act listed in dicSDEnd needs an entry in dicSDIng too, as the second lookup is dereferenced
    // directly.
    if (end && being == *end) o.Go(*dicSDIng.find(act), 0);
  }
}

}  // namespace Game
