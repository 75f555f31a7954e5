// The driver of the computer opponent: construction, the per-frame sequence, enemy tracking, the
// move lists, the judges and the tree walk.
#include "battle/ai/RoleAI.h"

#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/step/GameObjQuery.h"
#include "battle/base/GameMath.h"
#include "battle/base/GameResultState.h"
#include "battle/step/HitLogic.h"
#include "battle/base/IntMath.h"
#include "battle/step/KeyAnimate.h"
#include "battle/base/RandomSource.h"
#include "battle/step/StateLogic.h"
#include "battle/ai/RoleAIUtil.h"

#include <algorithm>
#include <limits>

namespace Game {

using ai::ActOf;
using ai::Gap;

// Only capacity is reserved here, so the per-frame refills reuse storage; a longer list still
// grows.
RoleAI::RoleAI() {
  lsEnemyGameRect.reserve(256);
  for (RowList* list : {&lsNormalMechineItem, &lsAtkMechineItem, &lsInRectAtkMechineItem, &lsCounterAtkMechineItem,
                        &lsFirstAtkMechineItem, &lsBodyStateAtkMechineItem, &lsEnemyNormalMechineItem,
                        &lsEnemyAtkMechineItem})
    list->reserve(32);
  lsAtkInRectIndex.reserve(32);
  lsCommand.reserve(32);
  lsFlaw.reserve(32);
  lsComboActs.reserve(32);
  keyPack.reserve(32);
  lsUint.reserve(48);
  comboKey_.reserve(64);
}

RoleAI::RoleAI(std::uint32_t id, std::string_view name) : RoleAI() {
  AIArgs args;
  args.LoadJson(name);
  Init(id, args);
}

RoleAI::RoleAI(std::uint32_t id, const AIArgs& args) : RoleAI() { Init(id, args); }

std::unique_ptr<RoleAI> RoleAI::TrainAI(std::uint32_t id) {
  auto ai = std::make_unique<RoleAI>();
  ai->uniqueID = id;
  ai->lsTrees.push_back(AILeafBase::ProvokeAI(5));
  return ai;
}

// Presets bypass Init, so the tuning members keep their header defaults and lsFirstAtk stays
// empty. The push order is the priority order, so the guard tree comes before the two counter
// trees.
std::unique_ptr<RoleAI> RoleAI::DefenceAI(std::uint32_t id) {
  auto ai = std::make_unique<RoleAI>();
  ai->uniqueID = id;
  ai->lsTrees.push_back(AILeafBase::EnemyAtkAI(1, 100, 0, 0));
  ai->lsTrees.push_back(AILeafBase::DefenceStateAtkAI());
  ai->lsTrees.push_back(AILeafBase::CounterAtkAI(1, 100));
  return ai;
}

std::unique_ptr<RoleAI> RoleAI::StandAI(std::uint32_t id) {
  auto ai = std::make_unique<RoleAI>();
  ai->uniqueID = id;
  AITree tree;
  // A lone result at node 1 that names node 1 as its successor: each walk ends at once, and the
  // next starts at the same place. Its interval stays -1, so the tree keeps its own interval of 1.
  tree.Add(1, std::make_unique<AILeafResult>(6, 0, 1));
  ai->lsTrees.push_back(std::move(tree));
  return ai;
}

void RoleAI::Init(std::uint32_t id, const AIArgs& r) {
  uniqueID = id;
  for (const char* act : {"a1", "a2", "air_a", "air_b"}) lsFirstAtk.emplace_back(act);
  // With a script text the script is the sole tree, and the early return leaves the distance,
  // combo and chance settings at their defaults. With an empty text the tree built here is
  // discarded.
  AITree script = AILeafBase::DefineAI(r.defineiterval, r.defineAni, r.bOrder, r.defineenditerval);
  if (!r.defineAni.empty()) {
    lsTrees.push_back(std::move(script));
    return;
  }
  // The position in lsTrees is the priority compared with AIActionType. Movement is pushed last
  // (index 6), so any of the six trees before it can interrupt a walk. Inserting or reordering
  // trees changes who may interrupt whom.
  lsTrees.push_back(AILeafBase::CounterAirAI(1, 100));
  lsTrees.push_back(AILeafBase::EnemyAtkAI(1, r.defencePre, r.beatPre, r.dodgeordef));
  lsTrees.push_back(AILeafBase::ComboAtkAI(1));
  lsTrees.push_back(AILeafBase::CounterAtkAI(1, r.counterPre));
  lsTrees.push_back(AILeafBase::SelfAtkAI(1, r.atkInAirPre, r.atkfloorPre, r.firstPre, r.stateatkPre, r.normalPre));
  lsTrees.push_back(AILeafBase::TooNearAI());
  configMaxDis = r.maxDis;
  configMinDis = r.minDis;
  configMinAtkInterval = r.minAtkInterval;
  configMaxAtkInterval = r.maxAtkInterval;
  configMaxCombo = r.maxComboTimes;
  configMinCombo = r.minComboTimes;
  lsTrees.push_back(AILeafBase::MoveAI(r.moveinterval, r.minDis, r.maxDis, r.movepre, r.standpre, r.randomactpre));
  adventureFrame = r.adventureFrame;
  reactionFrameConfig = r.reactionSpeed;
  canHardAttack = r.canHardAttack;
  // Despite the source name this is a number, not a flag: judge 19 uses it as the base percentage
  // of its chance.
  counterPre = r.canCounter;
  defenceType = r.defenceType;
  canBig = r.canBigSkill;
  mistakeAtkPre = r.mistakeAtkPre;
}

// Counts on the object's own frame counter, not the logic frame. The sum is made in 64 bits and
// cut to 32, so it wraps instead of overflowing a signed int.
int RoleAI::AfterFrames(const GameObjData& own, std::int64_t frames) const {
  return int(std::uint32_t(std::int64_t(own.gameObjPropery.curFrameCount) + frames));
}

const AniInfo& RoleAI::EnemyAct(const GameObjData& objData) const { return objData.Ani(ActOf(objData)); }

void RoleAI::InputFixUpdate(GameData& g, std::uint32_t f) {
  // Stored before the early returns, so the stamp is current even on frames where nothing is
  // decided.
  currentFrame = f;
  if (g.resultState != GameResultState::GAMEING) return;
  // The zero test comes first so that a NETDIS of 0 never reaches the modulus; every frame then
  // counts as 2.
  addFrame = (Fps::NETDIS == 0 || std::int64_t(f) % Fps::NETDIS == 0) ? 2 : 1;
  GameObjData* own = GameObjQuery::GetRoleByID(uniqueID, g.lsGameObj);
  // While our role is in stop frames the whole step is skipped: no tree is offered and
  // reactionFrame does not count down.
  if (!own || own->IsStopFrame()) return;
  GameObjPropery& o = own->gameObjPropery;
  if (!bInit) {
    LoadCombo(*own);
    bInit = true;
  }
  enemy = GameObjQuery::GetEnemy(o.roleType, g.lsGameObj);
  if (!enemy) return;
  GameObjPropery& e = enemy->gameObjPropery;

  // Collects each of our acts once while the enemy's combo runs. The entries are views, so they
  // are taken from the act table's record and not from o.sActName, whose text changes with every
  // act.
  if (e.comboCount == 0) {
    lsComboActs.clear();
  } else if (const AniInfo* act = own->roleJsonData->dicAni.find(o.sActName)) {
    if (std::find(lsComboActs.begin(), lsComboActs.end(), act->sAct) == lsComboActs.end())
      lsComboActs.push_back(act->sAct);
  }

  // The command window has ended, so the lock opens: 10 lies above the index of every tree that
  // Init or a preset adds. The initial lock of -1 would refuse all trees, but comandEndFrame
  // starts at 0, so the first pass gets here. A rush that started no combo also has its keys
  // released.
  if (std::int64_t(o.curFrameCount) >= comandEndFrame) {
    if (o.sActName == "rush" && e.comboCount == 0) addInputData(f, 0);
    AIActionType = 10;
  }

  // Must precede the walks: it can open the lock, arm reactionFrame and refresh the predicted
  // path, while the next call fills the move lists that the judges read.
  JudgeDoNewAction(g, *own, *enemy);
  AllAICanDoList(g, *own, *enemy);

  for (int i = 0; i < int(lsTrees.size()); ++i) {
    AITree& tree = lsTrees[i];
    // The interval test guards the modulus against zero. With lastFrameTime 100 and interval 5 the
    // tree is offered on frames 105, 110 and so on. With the lock at 3, only trees 0 to 2 may act;
    // the holder itself must wait for the release.
    if (tree.interval < 1 || (f - tree.lastFrameTime) % std::uint32_t(tree.interval) != 0 || i >= AIActionType)
      continue;
    const AILeafResult* result = GetAIAction(g, *own, tree, tree.treeStartIndex);
    // A walk without a result, a result of kind 0 or a failed action leaves the tree's start node
    // and timing untouched, and the frame passes to the next tree.
    if (!result || result->judgeDoType == 0 || !AIDoAction(*result, g, *own)) continue;
    tree.lastFrameTime = f;
    tree.treeStartIndex = result->nextTreeIndex;
    AIActionType = i;
    if (result->interval != -1) tree.interval = result->interval;
    break;
  }

  // Counted down after the walks, so judge 1 sees the 0 set by JudgeDoNewAction in that same
  // frame.
  reactionFrame -= 1;
  lastCombo = e.comboCount;
  // Runs after the walks so that the restart overrides a successor node stored in this frame.
  for (AITree& tree : lsTrees) {
    if (tree.isTreeStartIndex && o.roleType == RoleType::RoleTypeRight && o.comboCount == 1) tree.treeStartIndex = 1;
  }
}

void RoleAI::JudgeDoNewAction(GameData& g, GameObjData& own, GameObjData& enemyObj) {
  GameObjPropery& e = enemyObj.gameObjPropery;
  const bool stopped = enemyObj.IsStopFrame();
  // The path is predicted again when there is none, when the frame index has dropped behind the
  // act index, or when another act is pending. During the enemy's stop frames the old path stays.
  if (!stopped && (lsEnemyGameRect.empty() || e.nextIndex < e.actIndex || !e.sNextActName.empty())) {
    const bool pending = !e.sNextActName.empty();
    const std::string& act = pending ? e.sNextActName : e.sActName;
    // A pending act is predicted from index -1, a running one from the frame before nextIndex. The
    // call also sets nextAniStartAktIndex, which IsRoleAtk reads below.
    getRoleNextPosLs(g, lsEnemyGameRect, enemyObj, own.szBody().width, act, pending ? -1 : e.nextIndex - 1,
                     nextAniStartAktIndex);
    isNewActCounter = true;
    enemyNewActFrameIndex = e.curFrameCount;
    // After an action of kind 2, a new enemy act ends the lock early. The keys are released only
    // if that act is no attack and no objects beyond two are in play.
    if (doActionType == 2) {
      AIActionType = 10;
      if (!enemyObj.IsAttackAct(act) && g.lsGameObj.size() <= 2) addInputData(currentFrame, 0);
    }
  }

  if (IsRoleAtk(own, enemyObj, true)) reactionFrame = 0;

  // Knockback speed or body push moves the enemy off the predicted path, so the stored boxes are
  // shifted instead of being predicted again.
  if ((e._reversevX != 0 || e._bodyPushX != 0) && !stopped) {
    const int ownWidth = own.szBody().width, half = enemyObj.szBody().width / 2;
    // The shift is applied only if the enemy has room for our width, half its own width and a
    // margin of 2000 before the wall on the tested side.
    const bool awayFromWall =
        e.isRightSideByEnemy
            ? e.pos.x > ownWidth + half + Fps::VIEW_WALLLBLOCK + 2000
            : e.pos.x < Fps::MAX_LENGTH - 2000 - Fps::VIEW_WALLLBLOCK - ownWidth - half;
    if (awayFromWall) {
      int d;
      // The drift is the actual body position minus the predicted one: predicted 52000 and actual
      // 50500 shift every box by -1500. As the stored boxes move too, the next frame measures only
      // new drift. Without an entry for the current index, the sum of the two speeds stands in.
      if (e.actIndex >= 0 && e.actIndex < int(lsEnemyGameRect.size()))
        d = enemyObj.GetWorldBeHitBodyRect().origin.x - lsEnemyGameRect[e.actIndex].rc.origin.x;
      else
        d = e._bodyPushX + e._reversevX;
      for (AIGameRect& entry : lsEnemyGameRect) {
        int& x = entry.rc.origin.x;
        x += d;
        // Each box is held between the wall blocks, as the shift alone could push later entries
        // through a wall.
        if (x < Fps::VIEW_WALLLBLOCK) x = Fps::VIEW_WALLLBLOCK;
        if (x + entry.rc.size.width > Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK)
          x = Fps::MAX_LENGTH - entry.rc.size.width - Fps::VIEW_WALLLBLOCK;
      }
    }
  }

  curDis = Gap(own, enemyObj);
  rcEnemyBody = AIGameRect(enemyObj.GetWorldBeHitBodyRect(), enemyObj.gameObjFrameData.state);
}

bool RoleAI::IsRoleAtk(const GameObjData& own, const GameObjData& other, bool isStartAtk) const {
  const AniInfo& info = EnemyAct(other);
  if (!info.bAtkAct) return false;
  // Without a hit range in the act data and without a predicted hit, only a throw within 20000
  // still counts as an attack.
  if ((info.atkStartIndex == -1 || info.atkEndIndex == -1) && nextAniStartAktIndex == -1) {
    if (!(info.bThrow && Gap(own, other) <= 20000)) return false;
  }
  // For the start of an attack the act must still be at index 0, which keeps reactionFrame from
  // being armed again later in the same act.
  if (isStartAtk && other.gameObjPropery.nextIndex != 0) return false;
  return true;
}

GameObjData* RoleAI::GetAtkEnemy(const GameObjData& own, const GameData& g) const {
  if (g.lsGameObj.size() < 2) return nullptr;
  GameObjData* nearest = nullptr;
  std::int64_t best = 0;
  for (const auto& obj : g.lsGameObj) {
    if (!IsRoleAtk(own, *obj, false)) continue;
    std::int64_t d = std::int64_t(obj->gameObjPropery.pos.x) - own.gameObjPropery.pos.x;
    if (d < 0) d = -d;
    // The comparison is strict, so at equal horizontal distance the object earlier in the list is
    // kept.
    if (!nearest || d < best) {
      nearest = obj.get();
      best = d;
    }
  }
  return nearest;
}

// Appends to both lists without clearing them; the caller does that. lsCommand is reset here and
// holds views into the role's move table.
void RoleAI::ChangeActList(const GameObjData& b, const GameData& g, RowList& normal, RowList& attack) {
  const RoleJsonData& data = *b.roleJsonData;
  int goon = b.gameObjFrameData.goon;
  std::string_view being = b.gameObjFrameData.sBeing;
  // A pending act replaces the current one before a new move could start, so its first frame
  // decides what can be cancelled into.
  if (!b.gameObjPropery.sNextActName.empty()) {
    const GameObjFrameData& first = b.Ani(b.gameObjPropery.sNextActName).getFrameIndex(0);
    goon = first.goon;
    being = first.sBeing;
  }
  const bool isAll = data.dicAllActs.contains(being);
  const bool isHitBack = data.dicHitBackActs.contains(being);
  lsCommand.clear();
  // Walks the table backwards so that, of several startable rows with the same key text, the last
  // one is listed. The key is recorded only after all tests pass, so a row that cannot start does
  // not hide an earlier one.
  for (auto it = data.lsMechine.rbegin(); it != data.lsMechine.rend(); ++it) {
    const MeChineStateItem& row = *it;
    if (!data.dicAni.contains(row.sAct)) continue;
    if (std::find(lsCommand.begin(), lsCommand.end(), row.strKey) != lsCommand.end()) continue;
    if (!KeyAnimate::JudgeCanChangeAni(row, b, g.lsGameObj, isAll, isHitBack, goon)) continue;
    lsCommand.push_back(row.strKey);
    (b.IsAttackAct(row.sAct) ? attack : normal).push_back(&row);
  }
}

void RoleAI::AllAICanDoList(GameData& g, GameObjData& own, GameObjData& enemyObj) {
  for (RowList* list : {&lsNormalMechineItem, &lsAtkMechineItem, &lsInRectAtkMechineItem, &lsFirstAtkMechineItem,
                        &lsBodyStateAtkMechineItem})
    list->clear();
  lsAtkInRectIndex.clear();
  lsCommand.clear();
  ChangeActList(own, g, lsNormalMechineItem, lsAtkMechineItem);

  const GameObjFrameData& ef = enemyObj.gameObjFrameData;
  // ChangeActList filled this list backwards; reversing again gives the derived lists table order.
  for (auto it = lsAtkMechineItem.rbegin(); it != lsAtkMechineItem.rend(); ++it) {
    const MeChineStateItem& row = **it;
    const std::string& act = row.sAct;
    const AniInfo& info = own.Ani(act);
    if (!info.lsAtkRect) continue;
    // The two counter acts are left out of the ordinary attack choice even when startable; the
    // other two acts depend on their permissions.
    if ((act == "hard_attack" && !canHardAttack) || act == "counter" || act == "counter_air" ||
        (act == "r1" && !canBig))
      continue;
    comboKey_.assign(own.gameObjPropery.roleid).append(act);
    int k = ComboActCount(enemyObj.gameObjPropery.dicComboCountActs, own.gameObjPropery.uniqueID, comboKey_);
    // An act already used in this combo is not offered again, except hard_attack while its hits
    // are below combohit: with combohit 3 and 2 hits counted it stays available.
    if (std::find(lsComboActs.begin(), lsComboActs.end(), act) != lsComboActs.end() &&
        !(act == "hard_attack" && k < info.combohit))
      continue;
    int h = FutureAIRoleHit(g, own, info, false);
    if (h < 1) continue;
    lsFirstAtkMechineItem.push_back(&row);
    if (!HitLogic::BodyStateAtkRangeState(info.atkRangeState, ef.bodyState)) lsBodyStateAtkMechineItem.push_back(&row);
    // The window is the latest landing frame that counts as in reach. It is 40 normally and 16 in
    // hit-back state 2. If the being text ends in "_re" at its first occurrence, it shrinks with
    // the enemy's progress: nextIndex 5 leaves 8, and from 13 on nothing fits.
    int window = 40;
    if (StateLogic::HitBackState(int(ef.state)) == 2) {
      std::size_t at = ef.sBeing.find("_re");
      window = at != std::string_view::npos && at + 3 == ef.sBeing.size() ? 13 - enemyObj.gameObjPropery.nextIndex : 16;
    }
    if (h <= window) {
      // These two lists are parallel; an entry must be added to both or the landing frames no
      // longer match the moves.
      lsAtkInRectIndex.push_back(h);
      lsInRectAtkMechineItem.push_back(&row);
    }
  }
}

namespace {

bool HasAct(const RoleAI::RowList& rows, std::string_view act) {
  return std::any_of(rows.begin(), rows.end(), [&](const MeChineStateItem* row) { return row->sAct == act; });
}

}  // namespace

// Not a pure test: judge 2 refills the counter list, judges 4, 18 and 19 change stored state, and
// judges 7, 18 and 19 can draw random numbers. Evaluating a judge more or less often therefore
// changes the later course of a seeded battle.
bool RoleAI::AICondition(const AIJudge& j, GameData& g, GameObjData& own) {
  if (!enemy) return false;  // only before the first frame that found one
  const GameObjPropery& o = own.gameObjPropery;
  const GameObjFrameData& of = own.gameObjFrameData;
  switch (j.judgeDoType) {
    case 1:
      return reactionFrame == 0;
    case 2: {
      if (!IsRoleAtk(own, *enemy, false)) return false;
      // The frames left before the enemy's hit: start index 12, nextIndex 4 and addFrame 2 leave
      // 6.
      int limit = EnemyAct(*enemy).atkStartIndex - enemy->gameObjPropery.nextIndex - addFrame;
      AllAICounterAtkList(limit, g, own);
      return !lsCounterAtkMechineItem.empty();
    }
    case 3: {
      const GameObjPropery& e = enemy->gameObjPropery;
      if (!isNewActCounter || !e.sNextActName.empty()) return false;
      const AniInfo& info = enemy->Ani(e.sActName);
      // An attack counts as committed once its hit range is over; another act does while it cannot
      // be cancelled (goon is not 1) and the enemy is not in a being-hit state.
      bool committed = enemy->IsAttackAct(e.sActName)
                           ? e.nextIndex >= info.atkEndIndex
                           : enemy->gameObjFrameData.goon != 1 &&
                                 StateLogic::BeHitLVState(int(enemy->gameObjFrameData.state)) == 0;
      return committed && CanCounter(g, own, info);
    }
    case 4:
      if (enemy->gameObjPropery.comboCount == 0) {
        isNewCombo = false;
        return false;
      }
      // Runs once per combo; the flag is cleared only when this judge sees the enemy's count at 0.
      if (!isNewCombo) {
        randomComboTime = 100;
        isNewCombo = true;
      }
      return true;
    case 5:
      return Gap(own, *enemy) < j.iArg;
    case 6:
      // On the ground in a cancellable frame these two acts need no row in the move lists.
      if (of.goon == 1 && !own.InAir() && (j.sArg == "stand" || j.sArg == "sding")) return true;
      return HasAct(lsNormalMechineItem, j.sArg) || HasAct(lsAtkMechineItem, j.sArg);
    case 7: {
      // Drawn before the lists are looked at, so each evaluation consumes one number whatever the
      // lists hold.
      int r = RandomSource::Shared().Range(0, 100);
      if (!lsFirstAtkMechineItem.empty()) return true;
      return r < mistakeAtkPre && !lsAtkMechineItem.empty();
    }
    case 8:
      return of.goon == 1;
    case 9:
      return !lsInRectAtkMechineItem.empty();
    case 10:
      return enemy->IsAttackAct(ActOf(*enemy));
    case 11:
      return own.InAir();
    case 12:
      return !lsBodyStateAtkMechineItem.empty();
    case 13:
      return (o.sActName == j.sArg && o.sNextActName.empty()) || o.sNextActName == j.sArg;
    case 14: {
      const int x = o.pos.x, half = own.szBody().width / 2;
      // True when the edge of our body is at most 5000 from either wall block.
      return Abs(Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK - x - half) < 5001 || Abs(x - half - Fps::VIEW_WALLLBLOCK) < 5001;
    }
    case 15: {
      GameObjData* t = GetAtkEnemy(own, g);
      // Accepts only a thrown object, never the enemy role itself.
      if (!t || t->gameObjPropery.roleSubType != RoleSubType::RoleSubTypeThrow || t == enemy) return false;
      const GameObjPropery& tp = t->gameObjPropery;
      std::int64_t distance;
      const std::vector<GameRect>* boxes = t->gameObjFrameData.lsRcHitBody;
      if (boxes && !boxes->empty()) {
        GameRect box = GameMath::FlipXLocalGameRect(tp.pos, boxes->front(), tp.isflipX);
        std::int64_t a = std::int64_t(box.origin.x) - o.pos.x, b = a + box.size.width;
        // Takes the nearer edge of the first hit box in world coordinates, less half our width, so
        // it measures to our body and not to our centre.
        distance = std::min(a < 0 ? -a : a, b < 0 ? -b : b) - own.szBody().width / 2;
      } else {
        distance = Gap(*t, own);
      }
      if (distance > 9999) return false;
      // True when the object faces us. At 30000 and unflipped, with us at 50000, the product is
      // -20000; flipped, it turns positive and the object is moving away.
      return (std::int64_t(tp.pos.x) - o.pos.x) * (tp.isflipX ? -1 : 1) < 0;
    }
    case 16:
      return enemy->gameObjPropery.sActName.find(j.sArg) != std::string::npos && enemy->gameObjPropery.sNextActName.empty();
    case 17:
      return o.comboCount != 0;
    case 18:
      // 0 marks a wait not yet drawn; once drawn it is kept across calls. At frame count 500 a
      // draw of 90 makes the judge true from 590 on.
      if (nextAtkInterval == 0)
        nextAtkInterval = AfterFrames(own, RandomSource::Shared().Range(configMinAtkInterval, configMaxAtkInterval));
      return std::int64_t(nextAtkInterval) <= std::int64_t(o.curFrameCount);
    case 19: {
      bool hasCounter = HasAct(lsNormalMechineItem, "counter") || HasAct(lsNormalMechineItem, "counter_air") ||
                        HasAct(lsAtkMechineItem, "counter") || HasAct(lsAtkMechineItem, "counter_air");
      // One draw per change of our combo count, not per frame. The count is stored only when a
      // counter is startable, so a hit without one leaves the draw open.
      if (!hasCounter || o.comboCount == oldComboCount) return false;
      oldComboCount = o.comboCount;
      int r = RandomSource::Shared().Range(0, 100);
      const int c = counterPre;
      const int p = o.maxlife == 0 ? 0 : IntDiv(o.life * 100, o.maxlife);
      // The chance grows as life falls. With a base of 50, full life gives 50; at 20 percent life
      // the inner term is 80 * 50 / 100 = 40, the bonus 2 * 50 * 40 / 100 = 40, and the chance 90.
      return r < c + IntDiv(2 * c * IntDiv((100 - p) * (100 - c), 100), 100);
    }
    default:
      return false;
  }
}

int RoleAI::GetPrecentIndex(const std::vector<int>& list) {
  std::int64_t sum = 0;
  for (std::size_t i = 1; i < list.size(); i += 2) sum += std::max(list[i], 0);
  int r = RandomSource::Shared().Range(0, int(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
  std::int64_t left = r;
  // Subtracts weights until the draw goes negative. For the pairs 2,30 and 5,70 a draw of 20 picks
  // node 2; a draw of 45 leaves 15, then -55, and picks node 5. An id at the end without a weight
  // is ignored.
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    left -= std::max(list[i + 1], 0);
    if (left < 0) return list[i];
  }
  return -1;
}

// Only finds the result; the caller performs it and updates the tree. The casts rely on the type
// field, so a node must carry the value that matches its class.
const AILeafResult* RoleAI::GetAIAction(GameData& g, GameObjData& own, const AITree& tree, int startIndex) {
  const AILeafBase* node = tree.Find(startIndex);
  int judges = 0;
  while (node) {
    if (node->type == AILeafBase::ResultType) return static_cast<const AILeafResult*>(node);
    const auto& judge = static_cast<const AIJudge&>(*node);
    const std::vector<int>& next = AICondition(judge, g, own) ? judge.lsTrueNext : judge.lsFalseNext;
    node = tree.Find(GetPrecentIndex(next));
    // Reached when no pair could be chosen (id -1) or the chosen id is not in the tree; the tree
    // then gives up this frame.
    if (!node) {
      Fps::Log("caonima");
      return nullptr;
    }
    // Judges may lead back to one another, so the walk is cut off after 100 of them without a
    // result.
    if (++judges >= 100) return nullptr;
  }
  return nullptr;
}

}  // namespace Game
