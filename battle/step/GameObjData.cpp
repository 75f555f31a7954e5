/*
 * Carries one battle object through a logic frame: it decodes the current animation frame, gathers
 * movement, places the body and queues the next act. Go merely queues a name; UpdateFrameData
 * picks it up on its next run and lets ChangeAct reset the per-act state. Movement is summed into
 * the frame, push and reversal offsets, UpdatePos turns the sums into a position, and
 * ResetSpeedData has to clear them before they are gathered again. Init must load roleJsonData
 * before an act can be queued, because priorities are looked up in it.
 */
#include "battle/step/GameObjData.h"

#include "battle/data/BattleArgs.h"
#include "battle/base/BattleError.h"
#include "battle/base/CollideUtil.h"
#include "battle/step/CreateInitMoveTypeFactory.h"
#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/step/GameLogicManager.h"
#include "battle/base/GameMath.h"
#include "battle/keys/KeyState.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/base/IsOneOf.h"

#include <algorithm>

namespace Game {
GameObjData::GameObjData() = default;

void GameObjData::Reset() {
  static const GameObjPropery freshPropery;
  // Copying from empty containers keeps the grown storage; the combo memory keeps its attacker
  // and act entries (with no hits), as it does at every combo end.
  ComboCountActs memory = std::move(gameObjPropery.dicComboCountActs);
  gameObjPropery = freshPropery;
  gameObjPropery.dicComboCountActs = std::move(memory);
  // This has to follow the move back, as it empties the hit counts inside the restored memory.
  ClearComboHit();
  gameObjFrameData = GameObjFrameData();
  keyStateInfo.CleanCache();
  roleJsonData.reset();
  // curAni_ points into the role data released above, so it must not outlive it.
  curAni_ = nullptr;
  ls.clear();
}

int GameObjData::CurrentActFrameCount() const { return Ani(gameObjPropery.sActName).frameCount; }

const AniInfo& GameObjData::Ani(std::string_view act) const { return roleJsonData->dicAni.at(act); }

bool GameObjData::IsAttackAct(std::string_view strAct) const {
  // The first frame's sBeing decides, not the act's own name.
  return roleJsonData->dicAtkActs.contains(Ani(strAct).getFrameIndex(0).sBeing);
}

// ---------------------------------------------------------------------------------------------
// Initialisation

void GameObjData::Init(const HeroData& herodata, std::uint32_t playerid, std::uint32_t uniqueID, RoleType type,
                       RoleSubType subType, bool isFlipX, int nMaxLife, int nLife, int nPower, int nEnergy,
                       std::string_view heroskinID, int heroskinColor) {
  RoleJsonDataCache& cache = RoleJsonDataCache::instance();
  roleJsonData = cache.getRoleJsonData(herodata.roleid);
  curAni_ = nullptr;
  GameObjPropery& p = gameObjPropery;
  p.sJsName = herodata.roleid;
  p.sHeroID = heroskinID;
  p.skinColor = heroskinColor;
  p._depth = uniqueID == 2 ? 8 : 9;
  p.playerID = playerid;
  p.uniqueID = uniqueID;
  p.roleid = herodata.roleid;
  p.gravity = roleJsonData->gravity;
  p.hitlevel = herodata.hitlevel;
  const auto* power = cache.dicUseActPowerData.find(herodata.roleid);
  // A missing table leaves a null pointer, which ChangeAct checks before it adds power.
  p.dicUsePowerData = power ? *power : nullptr;
  if (!p.dicUsePowerData && subType == RoleSubType::RoleSubTypeRole) Fps::Log(herodata.roleid + "UseActPower找不到");
  const auto* hits = cache.dicHitData.find(herodata.roleid);
  p.dicHitData = hits ? *hits : nullptr;
  if (!p.dicHitData) Fps::Log(herodata.roleid + "hitData找不到");
  p.roleType = type;
  p.roleSubType = subType;
  p.isflipX = isFlipX;
  p.life = nLife;
  p.maxlife = nMaxLife;
  p.power = nPower;
  p.maxpower = herodata.power;
  p.maxenergy = herodata.energy;
  p.energy = nEnergy;
  p.energyrecover = herodata.energyrestore;
  // An object starts as its own parent; InitThrow replaces this, so it has to be called after
  // Init.
  p.parentID = uniqueID;
  // Go rates the act through roleJsonData, so this can't move above the load. IDs 1 and 2 start in
  // "stand", higher ones in "move".
  Go(uniqueID > 2 ? "move" : "stand", 0);
  p.isAtkAct = IsAttackAct(p.sNextActName) || p.isAIAtkAct;
  p.isAtkEnergy = roleJsonData->dicEnergyActs.contains(p.sNextActName);
}

void GameObjData::InitThrow(std::uint32_t parentID, bool bLink, std::string_view strAct, bool isInScreen) {
  gameObjPropery.parentID = parentID;
  gameObjPropery.bLink = bLink;
  gameObjPropery.strThrowAct = strAct;
  gameObjPropery.bInScreen = isInScreen;
}

// ---------------------------------------------------------------------------------------------
// The passes

void GameObjData::ResetFrameData(GameLogicManager&, std::uint32_t, GameData&) {
  gameObjPropery.lastPos = gameObjPropery.pos;
  gameObjPropery.viewFilpX = false;
  // ClearCombo compares against this copy to see whether the object turned since.
  gameObjPropery.isLastflipX = gameObjPropery.isflipX;
}

void GameObjData::UpdateFrame(GameLogicManager& gameLogic, std::uint32_t curFrame, GameData& gameData) {
  GameObjPropery& p = gameObjPropery;
  if (p._invincibleFrame >= 1) --p._invincibleFrame;
  if (p._invincibleThrowFrame >= 1) --p._invincibleThrowFrame;
  // Frame data comes first, because a new act or frame may set the move types that UpdateSpeed
  // then applies in the same frame.
  UpdateFrameData(gameLogic, curFrame, gameData);
  UpdateSpeed(gameData);
}

void GameObjData::UpdateSpeed(GameData& gameData) {
  GameObjPropery& p = gameObjPropery;
  if (!p.sMoveXType.empty()) p._frameMoveX += CreateInitMoveTypeFactory::MoveX(&gameData, p);
  if (!p.sMoveYType.empty()) p._frameMoveY += CreateInitMoveTypeFactory::MoveY(p);
}

void GameObjData::UpdateFrameData(GameLogicManager& gameLogic, std::uint32_t curFrame, GameData& gameData) {
  (void)curFrame;
  GameObjPropery& p = gameObjPropery;
  GameObjFrameData& r = gameObjFrameData;
  if (p.isStopAni) return;
  // actIndex names the frame shown in this pass, while nextIndex may already be moved on by the
  // end of it, or rewound by Go.
  p.actIndex = p.nextIndex;
  if (!p.sNextActName.empty()) {
    // ChangeAct compares the new act with sActName, so sActName may be overwritten only
    // afterwards.
    ChangeAct(gameLogic, p.sNextActName);
    p.sActName = p.sNextActName;
    p.sGuildActName = p.sActName;
    p.sNextActName.clear();
  }
  // The current act's record, looked up again only when the act is another one.
  if (!curAni_ || !SameText(curAni_->sAct, p.sActName)) curAni_ = roleJsonData->dicAni.find(p.sActName);
  const AniInfo* ani = curAni_;
  // Past the last frame nothing is decoded, and the last frame's data stays in force until another
  // act is queued.
  if (!ani || p.nextIndex >= ani->frameCount) return;

  // The old values are saved before decoding overwrites them; the change tests below depend on
  // them.
  HitState lastHitState = r.hitState;
  std::string_view lastBeing = r.sBeing;
  p.lastUtkPosState = r.utkPosState;
  p.lastUtkpt = r.ptUtk;
  p.lastUtkActive = r.utkActive;
  GameObjFrameData::DecodeJsonData(r, ani->getFrameIndex(p.nextIndex));

  GameObjList& list = gameData.lsGameObj;
  if (r.depthUp == TrueFalseState::False || r.depthUp == TrueFalseState::True) {
    bool up = r.depthUp == TrueFalseState::True;
    // The two sides trade drawing depths, so one gets 9 and the other 8. A depthUp that is neither
    // True nor False leaves both as they are.
    p._depth = up ? 9 : 8;
    if (GameObjData* enemy = GameObjQuery::GetEnemy(p.roleType, list)) enemy->gameObjPropery._depth = up ? 8 : 9;
  }
  if (!SameText(r.sBeing, lastBeing)) {
    p.bConter = false;
    p.changeBeing = true;
    if (r.sBeing == "get_up_front" || r.sBeing == "crouch") ClearComboHit();
  } else {
    p.changeBeing = false;
  }
  if (r.lsFpsChange) {
    const std::vector<int>& fps = *r.lsFpsChange;
    if (fps.size() < 3) throw BattleError(p.roleid + ": act " + p.sActName + ": a logic-rate change needs 3 numbers");
    // A third number of 0 applies the change at once, and clearing the pointer keeps it from being
    // applied again. Other values stay in the frame data.
    if (fps[2] == 0) {
      gameLogic.GameChangeFps(fps[0], fps[1]);
      r.lsFpsChange = nullptr;
    }
  }
  // The changeBeing test takes the power once on entry instead of on every frame of the act.
  if (r.sBeing == "r1" && p.changeBeing) p.power -= p.maxpower;
  if (r.bClearKey) gameLogic.ClearKeyBoardCache(p.uniqueID);
  if (!r.sShake.empty()) gameLogic.AddShake(gameData, r.sShake);
  if (!r.moveTypeX.empty()) CreateInitMoveTypeFactory::InitMoveXTypeAndFun(r.moveTypeX, p, r.lsArgsX);
  if (!r.moveTypeY.empty()) CreateInitMoveTypeFactory::InitMoveYTypeAndFun(r.moveTypeY, p, r.lsArgsY);
  p._frameMoveX += r.bodyX;
  p._frameMoveY += r.bodyY;
  // ChangeAct sets the index to -1, so the first hitting state makes it 0 and the next different
  // one 1. Frames in a row with the same state count as one hit.
  if (r.hitState != lastHitState && r.hitState != HitState::UnDefine && r.hitState != HitState::HitNone) ++p.hitHurtIdx;
  // Emptying the hit list lets a later hit of the same act strike the same enemy again.
  if (r.hitState == HitState::HitNone) ClearEnemy();
  if (r.lsThrowData) {
    for (const ThrowData& t : *r.lsThrowData) {
      bool bLink = false;
      if (r.lsThrowLinkPos) {
        for (const ThrowData& link : *r.lsThrowLinkPos) bLink = bLink || link.name == t.name;
      }
      GamePos at = GameMath::LocalPos(p.pos, t.pos, p.isflipX);
      // Passing parentID instead of uniqueID keeps ownership with the first object: whatever a
      // thrown object throws belongs to that object's parent.
      gameLogic.AddThrow(p.parentID, t.name, p.sActName, p.roleType, at, p.isflipX, bLink, t.isBottom, t.isInside,
                         t.isInScreen);
    }
  }
  // The callback runs before the index moves on, because it may queue an act or stop the
  // animation.
  if (!r.callBackName.empty()) CallBackFun(r.callBackName, r.lsArgsCbk, gameLogic, list, nullptr);
  SelfRL(r.selfRL == TrueFalseState::True);
  // Advancing is skipped if something above rewound the index, queued an act or stopped the
  // animation; otherwise a newly queued act would start at frame 1 instead of 0.
  if (p.actIndex == p.nextIndex && p.sNextActName.empty() && !p.isStopAni) ++p.nextIndex;
  if (p.changeBeing) {
    p.isActHit = false;
    p.isActHitBlood = false;
  }
}

void GameObjData::ChangeAct(GameLogicManager& gameLogic, const std::string& act) {
  GameObjPropery& p = gameObjPropery;
  GameObjFrameData& r = gameObjFrameData;
  // Restarting the same act adds no history entry and no power.
  if (act != p.sActName) {
    std::vector<std::string>& last = p.lsLastActs;
    int keep = std::max(Fps::LASTANICOUNT, 0);
    if (!last.empty() && last.size() >= std::size_t(keep)) {
      // Newest first: with room for three, a, b, c and a new d rotate to c, a, b and end as d, a,
      // b.
      std::rotate(last.begin(), last.end() - 1, last.end());  // reuse the oldest entry's storage
      last.front() = act;
    } else {
      last.insert(last.begin(), act);
    }
    // This also covers a limit of 0, where the entry just inserted is removed again.
    if (last.size() > std::size_t(keep)) last.resize(std::size_t(keep));
    if (p.dicUsePowerData) {
      if (const int* power = p.dicUsePowerData->find(act)) AddPower(*power);
    }
    gameLogic.ChangeNewAct(p.roleType, act);
  }
  if (r.ground != Fps::DFT_INT_VALUE1 && p.bFallDown) {
    // The old act's ground offset is undone after a landing: with ground = 30, a body at -30
    // returns to 0. This must happen before r.ground is cleared below.
    if (r.sFall == act || p.pos.y == -r.ground) p.pos.y += r.ground;
  }
  r.ground = 0;
  GameObjFrameData::FirstFrameInit(r);
  p.isAtkAct = IsAttackAct(act) || p.isAIAtkAct;
  p.isAtkEnergy = roleJsonData->dicEnergyActs.contains(act);
  p.hitHurtIdx = -1;
  p.bBeInHitRect = false;
  ClearEnemy();
  if (act == p.sExActName) {
    CreateInitMoveTypeFactory::InitMoveXTypeAndFun(p.sExMoveXType, p, p._exVX, p._exFX, p._exReduceX);
    CreateInitMoveTypeFactory::InitMoveYTypeAndFun(p.sExMoveYType, p, p._exVY, p._exFY);
  }
  // The name is cleared whether or not it matched, so extra speeds meant for an act that lost its
  // place don't leak into a later one.
  p.sExActName.clear();
}

bool GameObjData::LandsThisFrame() const {
  const GameObjPropery& p = gameObjPropery;
  // An act whose sFall is "nofalldown" may go below the ground line without landing.
  return p.pos.y + p._frameMoveY + p._vY < GroundLine() && gameObjFrameData.sFall != "nofalldown";
}

int GameObjData::NextPosX() const {
  const GameObjPropery& p = gameObjPropery;
  // Reversal and push are stage directions, while the frame's own movement is relative to the
  // facing. From 100 with a push of 3 and a frame move of 10, FlipX() = -1 gives 93.
  return p.pos.x + p._reversevX + p._bodyPushX + p._frameMoveX * FlipX();
}

int GameObjData::NextPosY() const {
  if (LandsThisFrame()) return GroundLine();
  return gameObjPropery.pos.y + gameObjPropery._frameMoveY;
}

void GameObjData::UpdatePos(GameLogicManager&, GameObjList&) {
  GameObjPropery& p = gameObjPropery;
  p.pos.x = NextPosX();
  if (LandsThisFrame()) {
    p.pos.y = GroundLine();
    p._vY = 0;
    p._fY = 0;
    p.bFallDown = true;
    // Go rates the current sFall at 280, so landing beats guards but not a hit act that is already
    // queued.
    Go(gameObjFrameData.sFall, 0);
  } else {
    p.bFallDown = false;
    p.pos.y = NextPosY();
  }
}

void GameObjData::Update(int, GameLogicManager& gameLogic, GameObjList& gameObjList, std::uint32_t curFrame) {
  // The order ranks the controls: when two of them queue different acts of equal priority, Go
  // keeps the earlier one.
  gameLogic.MoveRightNow(*this, gameObjList);
  gameLogic.CrouchRightNow(*this, gameObjList);
  gameLogic.SwitchDefence(*this, gameObjList);
  gameLogic.DefenceEnd(*this, gameObjList);
  gameLogic.FaceEnemy(*this, gameObjList);
  gameLogic.BeAttackRecover(*this, gameObjList);
  gameLogic.DefenceEnemy(*this, gameObjList);
  PlayEffect(gameLogic, curFrame);
}

void GameObjData::PlayEffect(GameLogicManager& gameLogic, std::uint32_t curFrame) {
  const GameObjPropery& p = gameObjPropery;
  gameLogic.PlayEffect(p.uniqueID, p.sHeroID, p.sActName, p.actIndex, p.curFrameCount, curFrame, p.isflipX, p.pos,
                       p.sActName, p._depth);
  // The flag silences frame 0 alone, and Go clears it for the next act.
  if (!(p._stopFirstSound && p.actIndex == 0)) gameLogic.PlaySound(p.uniqueID, p.sHeroID, p.sActName, p.actIndex);
}

void GameObjData::ClearCombo() {
  GameObjPropery& p = gameObjPropery;
  GameObjFrameData& r = gameObjFrameData;
  // The object turned since ResetFrameData, so the sign of its speed is swapped to match the new
  // facing. This applies to "avx" moves and to the first frame of an act in the air.
  if (p.isflipX != p.isLastflipX) {
    if (!r.moveTypeX.empty() && r.lsArgsX && !r.lsArgsX->empty() && r.lsArgsX->front() == "avx") {
      p._vX = -p._vX;
    } else if (InAir() && p.actIndex == 0) {
      p._vX = -p._vX;
    }
  }
  // The combo ends only when the finished act leads back to a neutral one on the ground. Clearing
  // callBackName afterwards keeps one end from being handled twice.
  if ((r.callBackName == "end" || r.callBackName == "MirrorEnd") && !InAir() && r.bodyState == BodyState::Mid &&
      IsOneOf(p.sNextActName, "stand", "crouching", "crouch_end")) {
    ClearComboHit();
  }
  r.callBackName = "";
}

void GameObjData::ResetSpeedData() {
  GameObjPropery& p = gameObjPropery;
  // These offsets are added to during the frame, so without this reset the same movement would be
  // applied again in the next one.
  p._frameMoveX = 0;
  p._frameMoveY = 0;
  p._bodyPushX = 0;
  p._reversevX = 0;
}

void GameObjData::UpdateStopFrame() {
  if (gameObjPropery._stopFrame >= 1) {
    AddStopFrame(-1);
  } else {
    gameObjPropery.isShake = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Acts

bool GameObjData::Go(std::string_view actName, int addPriority) {
  GameObjPropery& p = gameObjPropery;
  // An object without life stays down.
  if (actName == "get_up_front" && p.life <= 0) return false;
  int priority = GetActPriority(actName) + addPriority;
  bool accepted = true;
  if (!p.sNextActName.empty() && actName != p.sNextActName) {
    // On equal priority the act queued first stays: with hit_fly1 (350) waiting, sd (200) is
    // refused and utk (500) takes over. Queuing the same name again is accepted and replaces its
    // priority, even with a lower one.
    if (p.sNextActPriority >= priority) {
      accepted = false;
    } else {
      p.sNextActName = actName;
    }
  } else {
    p.sNextActName = actName;
  }
  if (accepted) p.sNextActPriority = priority;
  p.isStopAni = false;
  // The rewind also happens on a refusal, as the act that kept its place still has to begin at its
  // first frame.
  p.nextIndex = 0;
  p._stopFirstSound = false;
  return accepted;
}

int GameObjData::GetActPriority(std::string_view name) const {
  if (name == "utk") return 500;
  if (name == "counter" || name == "counter_air") return 400;
  if (name.starts_with("hit")) {
    // The tests run from special to general: hit_mid1_re gives 300 before hit_mid could give 320,
    // and hit_fly1 falls through to 350.
    if (name.find("_re") != std::string_view::npos) return 300;
    if (name.starts_with("hit_mid") || name.starts_with("hit_up") || name.starts_with("hit_down")) return 320;
    return 350;
  }
  if (name == gameObjFrameData.sFall) return 280;
  // Whole names are compared here, so sd_hit gives 250 while sd_hit_re drops to the general guard
  // value of 200.
  if (name == "sd_hit" || name == "ad_hit" || name == "cd_hit") return 250;
  if (name.starts_with("sd") || name.starts_with("cd") || name.starts_with("ad")) return 200;
  // Other acts are rated by the sBeing of their first frame, so the name must exist in the role
  // data.
  if (const int* priority = roleJsonData->dicAllActs.find(Ani(name).getFrameIndex(0).sBeing)) return *priority;
  return 100;
}

void GameObjData::SetExMove(std::string_view exAct, std::string_view typeY, int vY, int fY, std::string_view typeX,
                            int vX, int fX, int reduceX) {
  // Nothing moves yet: the values wait until ChangeAct starts exactly this act, and any other act
  // starting first discards the request.
  GameObjPropery& p = gameObjPropery;
  p.sExActName = exAct;
  p.sExMoveYType = typeY;
  p._exVY = vY;
  p._exFY = fY;
  p.sExMoveXType = typeX;
  p._exVX = vX;
  p._exFX = fX;
  p._exReduceX = reduceX;
}

void GameObjData::SelfRL(bool on) {
  GameObjPropery& p = gameObjPropery;
  if (on == p.isSelfRL) return;
  p.SetIsSelfRL(on);
}

// ---------------------------------------------------------------------------------------------
// Geometry

std::vector<GameRect> GameObjData::GetHitRect() const {
  std::vector<GameRect> rects;
  if (const auto* hit = gameObjFrameData.lsRcHitBody) {
    for (const GameRect& rc : *hit) rects.push_back(GameMath::FlipXGameRect(rc, gameObjPropery.isflipX));
  }
  return rects;
}

const std::vector<GameRect>& GameObjData::GetWorldHitRect() {
  // The rectangles are rebuilt in the member ls, so the returned reference holds its contents only
  // until the next call. Without hit boxes the result is empty.
  ls.clear();
  if (const auto* hit = gameObjFrameData.lsRcHitBody) {
    for (const GameRect& rc : *hit) ls.push_back(GameMath::FlipXLocalGameRect(gameObjPropery.pos, rc, gameObjPropery.isflipX));
  }
  return ls;
}

// ---------------------------------------------------------------------------------------------
// Bars and counters

void GameObjData::BigSkill(GameLogicManager&, GameObjList&) { gameObjPropery.power -= gameObjPropery.maxpower; }

void GameObjData::AddCombo(std::uint32_t add) {
  gameObjPropery.comboCount += add;
  // The maximum survives ClearComboHit, which resets just the running count.
  gameObjPropery.maxComboCount = std::max(gameObjPropery.maxComboCount, gameObjPropery.comboCount);
}

void GameObjData::ClearComboHit() {
  GameObjPropery& p = gameObjPropery;
  p.hitHurtCoeff = Fps::FLASCALL;
  p.hitHurtSum = 0;
  p.comboCount = 0;
  for (auto& [attacker, acts] : p.dicComboCountActs) {
    // Only the innermost counts are emptied; attacker and act entries stay for reuse.
    for (auto& [act, counts] : acts) counts.clear();
  }
}

void GameObjData::AddStopFrame(int stopFrame) {
  gameObjPropery._stopFrame += stopFrame;
  if (gameObjPropery._stopFrame == 0) gameObjPropery.isShake = false;
}

const std::string& GameObjData::HitFlyName() {
  int& index = gameObjPropery._hitIndex;
  // The two names alternate: an index of 0 or 2 becomes 1 and gives strFly1, and 1 becomes 2 and
  // gives strFly2.
  index = index == 1 ? 2 : 1;
  return index == 1 ? strFly1 : strFly2;
}

bool GameObjData::AtkContainsEnemy(std::uint32_t nID) const {
  const auto& hit = gameObjPropery.lsAtkEnemy;
  return std::find(hit.begin(), hit.end(), nID) != hit.end();
}

void GameObjData::AddAtkEnemy(std::uint32_t nID) {
  // An ID is kept once, however many frames the contact lasts.
  if (!AtkContainsEnemy(nID)) gameObjPropery.lsAtkEnemy.push_back(nID);
}

}  // namespace Game
