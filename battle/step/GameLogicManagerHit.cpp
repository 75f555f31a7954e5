// The hit pass: whom an object's attack frame hits, whether the hit is guarded, life, power and
// energy, counter hits, hit-stop, the victim's reaction, sparks, sounds and shakes, and the grab
// candidates of the frame.
#include "battle/base/BattleError.h"
#include "battle/base/CollideUtil.h"
#include "battle/data/DataText.h"
#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/step/GameLogicManager.h"
#include "battle/base/GameMath.h"
#include "battle/base/GameResultState.h"
#include "battle/step/HitLogic.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/step/StateLogic.h"

#include <algorithm>

namespace Game {
namespace {

// An end index of -1 leaves the window open for the whole act; otherwise the end frame itself
// still counts, so with end 5 frame 5 is inside and frame 6 is not.
bool InAttackWindow(const GameObjData& v) {
  int end = v.Ani(v.gameObjPropery.sActName).atkEndIndex;
  return end == -1 || end >= v.gameObjPropery.actIndex;
}

// A victim act from which a clean hit never counts as a counter hit.
bool CounterImmuneAct(std::string_view act) {
  if (act.starts_with("rush") || act.starts_with("air_a") || act.starts_with("air_b")) return true;
  // Exactly two characters are needed: "a1" matches, "a12" does not.
  return act.size() == 2 && (act[0] == 'a' || act[0] == 'b');
}

// Splits a hit follow-up text at "," into parts (views into the text).
void SplitHitGo(std::string_view text, std::vector<std::string_view>& parts) {
  // Empty text still gives one empty part, so callers may read parts[0] without a size test. The
  // views are valid only as long as the text they were cut from.
  parts.clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(',', start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

GameObjData* GameLogicManager::ParentGameObj(const GameObjData& o, const GameObjList& list) {
  return GetRoleByID(o.gameObjPropery.parentID, list);
}

// Returns the overlap of attack and body boxes, which HitAmong later uses to place the spark; the
// zero rectangle means no hit.
GameRect GameLogicManager::JudgeHit(GameObjData& a, GameObjData& v) {
  const GameObjFrameData& ra = a.gameObjFrameData;
  if (ra.hitState == HitState::HitNone) return GameRect::zero;
  const std::vector<GameRect>& hits = a.GetWorldHitRect();
  GameRect inter;
  if (!CollideUtil::IntersectsRect(hits, v.GetWorldBeHitBodyRect(), inter)) return GameRect::zero;
  GameObjPropery& vp = v.gameObjPropery;
  // Set on overlap alone, so it also marks victims whose hit is refused just below.
  vp.bBeInHitRect = true;
  if (CanBeHit(vp._invincibleFrame, v.gameObjFrameData.state, ra.atkRangeState, ra.hitState, ra.atkFlr) &&
      !a.AtkContainsEnemy(vp.uniqueID) && !a.gameObjPropery.bFallDown) {
    return inter;
  }
  return GameRect::zero;
}

int GameLogicManager::ComboActCount(const ComboCountActs& dic, std::uint32_t uniqueID, std::string_view sAct,
                                    int hitHurtIdx) {
  auto byAttacker = dic.find(uniqueID);
  if (byAttacker == dic.end()) return 0;
  auto byAct = byAttacker->second.find(sAct);
  if (byAct == byAttacker->second.end()) return 0;
  auto count = byAct->second.find(hitHurtIdx);
  return count == byAct->second.end() ? 0 : count->second;
}

int GameLogicManager::SetComboActCount(ComboCountActs& dic, std::uint32_t uniqueID, std::string_view sAct,
                                       int hitHurtIdx, int count) {
  // Missing levels are created on the way, unlike in ComboActCount. Looking the act up first
  // avoids building a string for one already present.
  auto& acts = dic[uniqueID];
  auto byAct = acts.find(sAct);
  if (byAct == acts.end()) byAct = acts.emplace(std::string(sAct), SmallIntMap()).first;
  byAct->second[hitHurtIdx] = count;
  return count;
}

void GameLogicManager::HitAtkLogic(GameObjData& a, GameObjData& v) {
  a.gameObjPropery.isActHit = true;
  v.gameObjPropery.atkRoleID = a.gameObjPropery.uniqueID;
  ReverseWallState wr = a.gameObjFrameData.wallReverse;
  v.gameObjPropery.bWallReverse = wr == ReverseWallState::Ground || wr == ReverseWallState::AirAndGround;
}

void GameLogicManager::ThrowHitEnemy(GameObjData& t) {
  // A second strike must not restart the act. Objects without a "hit_enemy" act are queued for
  // removal instead.
  if (t.gameObjPropery.sActName == "hit_enemy") return;
  if (t.roleJsonData->dicAni.contains("hit_enemy")) {
    t.Go("hit_enemy", 0);
  } else {
    RemoveRoleByUniqueID(t.gameObjPropery.uniqueID);
  }
}

void GameLogicManager::CaculateDmg(const HitData& hit, const GameObjData& attacker, GameObjData* owner,
                                   GameObjData& v, int gameResult, int times) {
  const int F = Fps::FLASCALL;
  const RoleJsonDataCache& cache = RoleJsonDataCache::instance();
  GameObjPropery& vp = v.gameObjPropery;
  // At a coefficient of F the damage is times * hurt / F, so the 200 passed for some guarded hits
  // costs twice as much as the 100 of a clean hit.
  int dmg = IntDiv(IntDiv(times * hit.hurt * vp.hitHurtCoeff, F), F);
  if (gameResult == GameResultState::GAMEING) vp.life -= dmg;
  // Rows with cankill 0, and victims with utkAtkRoleID set, keep at least 1 life: 20 life less 35
  // damage ends at 1, not -15.
  if ((hit.cankill == 0 || vp.utkAtkRoleID != -1) && vp.life <= 0) vp.life = 1;
  if (owner) owner->AddPower(IntDiv(hit.hitpower * vp.hitHurtCoeff, F));
  v.AddPower(cache.beHitPower + cache.dmgPower * dmg);
  // The extra 1 makes even a zero-damage hit count towards the reduction, although it returns
  // below without extending the combo.
  vp.hitHurtSum += dmg + 1;
  if (dmg == 0) return;
  v.AddCombo(1);
  vp.maxhitHurtSum = std::max(vp.maxhitHurtSum, vp.hitHurtSum);
  // Only hit index 0 lowers the coefficient, so later hits of the same act share one scale. With
  // comboReduce 1000 and a sum of 250 it becomes 0.8 * F.
  if (attacker.gameObjPropery.hitHurtIdx == 0) {
    vp.hitHurtCoeff = IntDiv(cache.comboReduce * F, cache.comboReduce + vp.hitHurtSum);
  }
}

void GameLogicManager::CaculateDfsDmg(const HitData& hit, GameObjData* owner, GameObjData& v, int gameResult) {
  const RoleJsonDataCache& cache = RoleJsonDataCache::instance();
  GameObjPropery& vp = v.gameObjPropery;
  if (gameResult == GameResultState::GAMEING) {
    vp.life -= hit.defensehurt;
    if (vp.life < 0) vp.life = 1;
  }
  if ((hit.cankill == 0 || vp.utkAtkRoleID != -1) && vp.life <= 0) vp.life = 1;
  if (owner) owner->AddPower(hit.hitpower);
  // Guard damage enters as listed, without times or the combo coefficient.
  v.AddPower(cache.beHitPower + hit.defensehurt * cache.dmgPower);
  v.ClearComboHit();
}

void GameLogicManager::SetPause(GameObjData& a, GameObjData& v, GameData& gameData) {
  int h = a.gameObjFrameData.hitStopFrame;
  // Apart from the special 99, the last three digits count in steps of five frames: 2 and 1002
  // both give 10. From 1000 upwards only the victim stops.
  int s = h == 99 ? 3 : IntMod(h, 1000) * 5;
  // The battle-wide freeze takes the plain length, while the objects' own stop is half as long
  // again: 10 becomes 15.
  if (a.gameObjPropery.bConter) {
    gameData.ConterFrame = s;
    gameData.ConterFrameReduce = s;
    s = s * 15 / 10;
  }
  if (h <= 0) return;
  if (h < 1000) a.AddStopFrame(s);
  v.AddStopFrame(s);
  v.gameObjPropery.isShake = true;
}

void GameLogicManager::Hit(GameData& gameData, GameObjData& a, std::uint32_t curFrame,
                           std::vector<std::uint32_t>& utkRoles, int gameResult) {
  CollectEnemies(a.gameObjPropery.roleType, gameData.lsGameObj, RoleSubType::RoleSubTypeAll, hitTargets_);
  HitAmong(gameData, a, hitTargets_, curFrame, utkRoles, gameResult);
}

// Takes each overlapping enemy through refusal rules, guard test, damage, pause, reaction and
// spark, in that order. Later steps read what earlier ones set, such as bConter and comboCount.
void GameLogicManager::HitAmong(GameData& gameData, GameObjData& a, const std::vector<GameObjData*>& enemies,
                                std::uint32_t curFrame, std::vector<std::uint32_t>& utkRoles, int gameResult) {
  GameObjList& list = gameData.lsGameObj;
  GameObjPropery& ap = a.gameObjPropery;
  const GameObjFrameData& ra = a.gameObjFrameData;
  const bool aIsThrow = ap.roleSubType == RoleSubType::RoleSubTypeThrow;
  long nearest = -1;
  bool anyCandidate = false;
  bool landed = false;
  for (GameObjData* victim : enemies) {
    GameObjData& v = *victim;
    GameObjPropery& vp = v.gameObjPropery;
    GameRect r = JudgeHit(a, v);
    if (r.equals(GameRect::zero)) continue;

    if (!ap.dicHitData) throw BattleError(ap.roleid + ": the hit table has no rows for this role");
    const HitData* hit = FindHitData(*ap.dicHitData, ap.sActName, ap.hitHurtIdx);
    if (!hit) {
      Fps::Log("这个hit找不到:" + ap.sActName + "_" + std::to_string(ap.hitHurtIdx));
      // A missing row ends this attacker's whole pass, HitAfterPass included.
      return;
    }

    if (vp.roleSubType == RoleSubType::RoleSubTypeThrow) {
      // Thrown victims take no damage; levels decide. Two thrown objects of level 2 both get
      // struck, while level 1 against level 3 strikes only the attacker.
      if (vp.hitlevel < hit->hitthrowlv) ThrowHitEnemy(v);
      if (aIsThrow) {
        if (ap.hitlevel == vp.hitlevel) {
          ThrowHitEnemy(a);
          ThrowHitEnemy(v);
        } else if (ap.hitlevel < vp.hitlevel) {
          ThrowHitEnemy(a);
        }
      }
      continue;
    }

    // A thrown object whose thrower is gone deals nothing to roles. (A role is its own owner, so
    // the combo key always names the owner and the attacker's role and act.)
    GameObjData* owner = ParentGameObj(a, list);
    if (!owner) continue;
    std::uint32_t comboId = owner->gameObjPropery.uniqueID;
    scratchAct_.assign(ap.roleid);
    scratchAct_ += ap.sActName;
    // This view points into scratchAct_, so nothing called before SetComboActCount below may
    // rewrite that string.
    std::string_view comboAct = scratchAct_;
    int n = ComboActCount(vp.dicComboCountActs, comboId, comboAct, ap.hitHurtIdx);

    bool inAir = v.InAir();
    if (vp._invincibleThrowFrame >= 1 && hit->canhitgetfrontup != 1) continue;
    // With combohit 2 the counts 0 and 1 pass and a third hit from the same act and index is
    // refused.
    if (n >= hit->combohit) continue;
    // Type 1 needs an airborne victim, type 2 a grounded one, type 0 accepts both, and other
    // values hit nobody.
    if (hit->hittype == 1 && !inAir) continue;
    if (hit->hittype == 2 && inAir) continue;
    if (hit->hittype != 0 && hit->hittype != 1 && hit->hittype != 2) continue;
    if (hit->canhitdefense == 0 && StateLogic::BeHitLVState(int(v.gameObjFrameData.state)) == 4) continue;

    bool guarded = HitLogic::HitDefence(a, v, hit->hitlevel);
    bool counterMark = false;
    if (guarded) {
      // This guard takes hit damage instead of guard damage, but landed stays false, so the
      // attacker's on-hit slow-down, rate change and shake do not follow.
      if (StateLogic::DmgState(int(v.gameObjFrameData.state)) == 1) {
        CaculateDmg(*hit, a, owner, v, gameResult, 200);
      } else {
        CaculateDfsDmg(*hit, owner, v, gameResult);
      }
    } else {
      if (vp.comboCount == 0) ClearKeyBoardCache(vp.uniqueID);
      // Must run before CaculateDmg raises comboCount, because only the opening hit of a combo can
      // become a counter hit.
      if (vp.comboCount == 0) {
        bool counter = Fps::MUSTPO ||
                       (vp.isAtkAct && InAttackWindow(v) && !ap.sActName.starts_with("counter") &&
                        !CounterImmuneAct(vp.sActName));
        if (counter) {
          // The mark is shown only when bConter turns on, not for later hits while it is still
          // set.
          counterMark = !ap.bConter;
          ap.bConter = true;
        }
      }
      ap.isActHitBlood = true;
      if (owner->gameObjPropery.sActName == ap.strThrowAct) owner->gameObjPropery.isActHitBlood = true;
      UTKPosState grab = ra.utkPosState;
      if (grab != UTKPosState::UTKPosNone && grab != UTKPosState::UnDefine) {
        int dx = ap.pos.x - vp.pos.x;
        int dy = ap.pos.y - vp.pos.y;
        long d = long(dx * dx + dy * dy);
        // A pair is added only if nearer than the last one: squared distances 900, 400, 600 add
        // the first two, leaving the nearest as this attacker's last pair.
        if (!anyCandidate || d < nearest) {
          utkRoles.push_back(ap.uniqueID);
          utkRoles.push_back(vp.uniqueID);
          nearest = d;
          anyCandidate = true;
        }
      }
      vp.canCounter = hit->cancounter == 1;
      CaculateDmg(*hit, a, owner, v, gameResult, 100);
      // Counter hits are left out of the count, so they do not use up combohit.
      if (!ap.bConter) SetComboActCount(vp.dicComboCountActs, comboId, comboAct, ap.hitHurtIdx, n + 1);
      landed = true;
    }

    // A victim killed through its guard is treated as cleanly hit from here on.
    bool kept = guarded && !v.IsDead();
    SetPause(a, v, gameData);
    if (!kept && vp.comboCount == 1) StopVoice(vp.uniqueID);

    std::string_view rebound = v.gameObjFrameData.sHitGo;
    if (!rebound.empty()) {
      SplitHitGo(rebound, hitGoParts_);
      if (hitGoParts_[0] == "Rebound" && ra.hitState != HitState::HitNothing) {
        if (hitGoParts_.size() < 2) throw BattleError(vp.roleid + ": hit follow-up \"Rebound\" names no act");
        v.Go(hitGoParts_[1], 0);
      }
    }

    HitLogic::HitType(kept, a, v);

    if (vp._stopFrame >= 1) {
      // A stopped victim sits out the coming passes, so the sound of its next act is raised now
      // and the flag records that.
      PlaySound(vp.uniqueID, vp.sHeroID, vp.sNextActName, vp.nextIndex);
      vp._stopFirstSound = true;
    }

    // From now on JudgeHit refuses this victim for as long as the attacker's record holds it,
    // guarded hits included.
    a.AddAtkEnemy(vp.uniqueID);
    HitAtkLogic(a, v);
    // Credits the thrower too while it is still in its throwing act. Running second, it leaves the
    // owner as the victim's atkRoleID.
    if (owner->gameObjPropery.sActName == ap.strThrowAct) HitAtkLogic(*owner, v);

    bool defenceSpark = kept && StateLogic::DmgState(int(v.gameObjFrameData.state)) != 1;
    const std::string& spark = defenceSpark ? hit->defenseeffect : hit->hiteffect;
    if (!spark.empty()) {
      // The spark sits at the centre of the overlap: x 100 with width 40 gives 120.
      GamePos at(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2, 0);
      int rotation = 0;
      if (!kept) {
        VFactor angle = GameMath::atan2(ra.hitY, -ra.hitX);
        rotation = int((angle / (VFactor::rotateToAngle / 100)).integer());
      }
      onAddGameViewEffect(spark, ap.uniqueID, curFrame, ap.isflipX, at, 0.0f, 0.0f, 10, ap.sActName, false,
                          EffectState::NoMove, rotation, 0);
      if (counterMark) {
        onAddGameViewEffect(Fps::EFFECT_PO, ap.uniqueID, curFrame, false, at, 0.0f, 0.0f, 10, ap.sActName, false,
                            EffectState::NoMove, 0, 0);
      }
    }

    // UnDefine counts as True, giving the attacker 9 and the victim 8; only an explicit other
    // value swaps them.
    bool up = ra.depthUp == TrueFalseState::True || ra.depthUp == TrueFalseState::UnDefine;
    vp._depth = up ? 8 : 9;
    ap._depth = up ? 9 : 8;
  }
  HitAfterPass(a, landed, list);
}

void GameLogicManager::HitAfterPass(GameObjData& a, bool landed, const GameObjList& list) {
  GameObjPropery& ap = a.gameObjPropery;
  GameObjFrameData& ra = a.gameObjFrameData;
  if (landed) {
    // Applies the pending reduction once: speed 10 at 60 becomes 6, and the reset to 100 keeps the
    // next landed hit from slowing it again.
    ap._vX = IntDiv(ap._vX * ap._reduceX, 100);
    ap._reduceX = 100;
    // A third value of 1 ties the rate change to a landed hit: {30, 10, 1} asks for rate 30 over
    // 10 frames. Clearing the pointer stops it from firing twice on this frame data.
    if (ra.lsFpsChange && ra.lsFpsChange->size() >= 3 && (*ra.lsFpsChange)[2] == 1) {
      GameChangeFps((*ra.lsFpsChange)[0], (*ra.lsFpsChange)[1]);
      ra.lsFpsChange = nullptr;
    }
    if (!ra.sHitShake.empty() && ra.sHitShake != Fps::DFT_STRING_VALUE) onAddShake(ra.sHitShake);
  }
  // The follow-up acts only once the object falls (vY < 0) or its act has hit.
  if (ra.sHitGo.empty() || (ap._vY >= 0 && !ap.isActHit)) return;
  SplitHitGo(ra.sHitGo, hitGoParts_);
  const auto& parts = hitGoParts_;
  if (parts.size() >= 2 && parts[0] == "fall" && ap._vY < 0) a.Go(parts[1], 0);
  if (!ap.isActHit) return;
  // In the form "act,toWall" the act starts only if an attack box reaches past a stage wall's
  // inner edge; otherwise nothing follows.
  if (parts.size() >= 2 && parts[1] == "toWall") {
    for (const GameRect& rc : a.GetWorldHitRect()) {
      if (rc.getMinX() < Fps::VIEW_WALLLBLOCK || rc.getMaxX() > Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK) {
        a.Go(parts[0], 0);
        break;
      }
    }
    return;
  }
  GameObjData* target = &a;
  if (parts.size() >= 3 && parts[2] == "parent") target = ParentGameObj(a, list);
  if (!target) return;
  // The first part follows a clean hit, the second a hit that was only guarded, and "nothing"
  // keeps the current act. With "x,y,parent" the thrower changes act instead of the thrown object.
  if (ap.isActHitBlood) {
    if (parts[0] != "nothing") target->Go(parts[0], 0);
  } else if (parts.size() >= 2 && parts[1] != "nothing") {
    target->Go(parts[1], 0);
  }
}

}  // namespace Game
