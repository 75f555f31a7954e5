/*
 * Steps a battle by one logic frame. LogicUpdate decides whether this driver frame steps at all,
 * collects the objects that are not in hit-stop, and finishes each pass for all of them before
 * starting the next. Spawns and removals asked for during the passes are only queued;
 * SpawnAndRemove carries them out last, so the raw pointers in lsActiveObj stay valid through the
 * passes. Objects that leave go to a pool from which NewObject serves later spawns.
 */
#include "battle/step/GameLogicManager.h"

#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/data/RoleJsonDataCache.h"

#include <algorithm>

namespace Game {

GameLogicManager::GameLogicManager() {
  lsActiveObj.reserve(4);
  lsGameObj.reserve(4);
  if (Fps::MUSTPO) Fps::MUSTPO = false;  // written only when set, so managers made at once never race
  BuildStageWalls();
  dicSDEnd.insert_or_assign("sd", "sd_end");
  dicSDEnd.insert_or_assign("cd", "cd_end");
  dicSDEnd.insert_or_assign("ad", "ad_end");
  dicSDIng.insert_or_assign("sd", "sding");
  dicSDIng.insert_or_assign("cd", "cding");
  dicSDIng.insert_or_assign("ad", "ading");
}

GameLogicManager::~GameLogicManager() { Fps::Log("Release:GameLogicManager"); }

void GameLogicManager::BuildStageWalls() {
  const int height = 100000000;
  lsGameBox.clear();
  // The left wall begins a million units off stage, so the million added to its width puts its
  // inner edge at VIEW_WALLLBLOCK.
  lsGameBox.emplace_back(-1000000, 0, Fps::VIEW_WALLLBLOCK + 1000000, height);
  lsGameBox.emplace_back(Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK, 0, 1000000, height);
}

void GameLogicManager::CleanCache() {
  lsUtkRole.clear();
  lsRemoveRole.clear();
  lsThrowInfo.clear();
  lsActiveObj.clear();
  lsGameObj.clear();
  // Only the camera walls are dropped: the constructor alone builds the stage walls, so they must
  // survive from battle to battle.
  if (lsGameBox.size() > 2) lsGameBox.resize(2);
}

void GameLogicManager::Release() {
  onAddGameViewEffect.Clear();
  onAddGameViewRoleEffect.Clear();
  onAddGameViewSound.Clear();
  onStopVoice.Clear();
  onRemoveGameRole.Clear();
  onAddGameThrow.Clear();
  onAddChangeNewAct.Clear();
  onClearKeyBoard.Clear();
  onChangeFps.Clear();
  onUpdateShake.Clear();
  onAddShake.Clear();
}

// ---------------------------------------------------------------------------------------------
// One logic frame

void GameLogicManager::LogicUpdate(GameData& gameData, std::uint32_t curFrame) {
  // This countdown stands before the rate test, so it also runs on driver frames that do not step.
  if (gameData.ConterFrame > 0) {
    --gameData.ConterFrameReduce;
    if (gameData.ConterFrameReduce <= 0) {
      gameData.ConterFrame = 0;
      gameData.ConterFrameReduce = 0;
    }
  }
  // A rate of 0, or one above LOGIC, gives no step until the rate changes.
  int d = IntDiv(Fps::LOGIC, gameData.curFps);
  // With LOGIC at 60 and curFps at 20, d is 3 and only frames 0, 3, 6 and so on step.
  if (d <= 0 || curFrame % std::uint32_t(d) != 0) return;
  // Counted on stepping frames only: at d = 3 a duration of 10 spans about 30 driver frames. A
  // rate set with duration 0 skips this block and stays until the next change.
  if (gameData.fpsDuration > 0) {
    --gameData.fpsDuration;
    if (gameData.fpsDuration == 0) gameData.curFps = Fps::LOGIC;
  }
  onUpdateShake();
  GameObjList& list = gameData.lsGameObj;
  UpdateCamera(gameData, list);

  lsActiveObj.clear();
  for (auto& obj : list) {
    // A stopped object only counts down and sits out the passes, but it stays in the list, so
    // active objects can still find it.
    if (obj->IsStopFrame()) {
      obj->UpdateStopFrame();
    } else {
      lsActiveObj.push_back(obj.get());
    }
  }
  // Read once, so that every object is updated and hit under the same result, even if resultState
  // changes during the frame.
  int result = gameData.resultState;
  for (GameObjData* o : lsActiveObj) o->ResetFrameData(*this, curFrame, gameData);
  for (GameObjData* o : lsActiveObj) o->UpdateFrame(*this, curFrame, gameData);
  for (GameObjData* o : lsActiveObj) o->UpdateUTK(*this, curFrame, list);
  passEnemies_.NewFrame();  // the push and hit passes ask the same lists
  for (GameObjData* o : lsActiveObj) BodyPushAmong(*o, passEnemies_.Of(o->gameObjPropery.roleType, list));
  for (GameObjData* o : lsActiveObj) EnemyWallReverse(*o, list);
  for (GameObjData* o : lsActiveObj) o->UpdatePos(*this, list);
  for (GameObjData* o : lsActiveObj) BoxCollide(gameData, *o, list);
  for (GameObjData* o : lsActiveObj) o->Update(result, *this, list, curFrame);
  for (GameObjData* o : lsActiveObj) o->UpdateViewUTK(*this, curFrame, list);
  lsUtkRole.clear();
  // Hits are tested after movement and walls have settled. Grab pairs are only collected here and
  // resolved by Utk once every attacker has had its turn.
  for (GameObjData* o : lsActiveObj) {
    HitAmong(gameData, *o, passEnemies_.Of(o->gameObjPropery.roleType, list), curFrame, lsUtkRole, result);
  }
  Utk(list, lsUtkRole);
  for (GameObjData* o : lsActiveObj) o->ClearCombo();
  for (GameObjData* o : lsActiveObj) ++o->gameObjPropery.curFrameCount;
  for (GameObjData* o : lsActiveObj) o->ResetSpeedData();
  for (GameObjData* o : lsActiveObj) UpdateLink(*o, list);
  SpawnAndRemove(gameData);
}

void GameLogicManager::SpawnAndRemove(GameData& gameData) {
  // Spawning comes before removal, so a thrower retired this frame is still found as parent. A
  // handler must not call AddThrow, since growing lsThrowInfo would invalidate this loop.
  for (const ThrowInfo& info : lsThrowInfo) onAddGameThrow(*this, gameData, info);
  lsThrowInfo.clear();
  GameObjList& list = gameData.lsGameObj;
  for (std::uint32_t id : lsRemoveRole) {
    for (std::size_t i = list.size(); i-- > 0;) {
      // An id queued twice finds nothing the second time, so its removal event is raised once.
      if (list[i]->gameObjPropery.uniqueID != id) continue;
      std::unique_ptr<GameObjData> removed = std::move(list[i]);
      list.erase(list.begin() + std::ptrdiff_t(i));
      if (freeObjects_.size() < 64) freeObjects_.push_back(std::move(removed));
      onRemoveGameRole(id);
      break;
    }
  }
  lsRemoveRole.clear();
}

// ---------------------------------------------------------------------------------------------
// Camera, spawner and linked throws

void GameLogicManager::UpdateCamera(GameData& gameData, GameObjList& list) {
  if (list.size() < 2) return;
  const GameObjData& a = *list[0];
  const GameObjData& b = *list[1];
  int ax = a.gameObjPropery.pos.x;
  int bx = b.gameObjPropery.pos.x;
  int left = ax;
  int right = bx;
  // The camera centres between the outer body edges: roles at 1000 (width 100) and 2000 (width
  // 200) give 950 and 2100, so 1525. At equal positions neither is the left one, and the shared x
  // is used.
  if (ax != bx) {
    const GameObjData& l = ax < bx ? a : b;
    const GameObjData& r = ax < bx ? b : a;
    left = l.gameObjPropery.pos.x - l.szBody().width / 2;
    right = r.gameObjPropery.pos.x + r.szBody().width / 2;
  }
  int half = Fps::VIEW_MAXLENGTH / 2;
  int camera = (left + right) / 2;
  if (camera > Fps::MAX_LENGTH - half) {
    camera = Fps::MAX_LENGTH - half;
  } else if (camera < half) {
    camera = half;
  }
  gameData.cameraPosX = camera;
  const int height = 100000000;
  // Last frame's camera walls are replaced, right one first, to keep the documented indexes [2]
  // and [3].
  if (lsGameBox.size() > 2) lsGameBox.resize(2);
  lsGameBox.emplace_back(camera + half, 0, 1000000, height);
  lsGameBox.emplace_back(camera - half - 1000000, 0, 1000000, height);
  // Refreshed before the passes and for stopped objects too.
  for (auto& obj : list) obj->gameObjPropery.isRightSideByEnemy = IsRightSideByEnemy(*obj, list);
}

GameObjData* GameLogicManager::onAddThrow(GameData& gameData, const ThrowInfo& info) {
  GameObjList& list = gameData.lsGameObj;
  GameObjData* parent = GetRoleByID(info.parentID, list);
  if (!parent) return nullptr;
  RoleJsonDataCache& cache = RoleJsonDataCache::instance();
  const HeroData& record = cache.dicBaseThrowData.at(info.strResName);
  // The record's own throwid applies unless the parent's hero lists a variant for this resource
  // name.
  std::string skinId = record.throwid;
  if (const HeroData* parentHero = cache.GetHeroDataByID(parent->gameObjPropery.sHeroID)) {
    if (parentHero->throw1s) {
      if (const std::string* variant = parentHero->throw1s->find(info.strResName)) skinId = *variant;
    }
  }
  std::unique_ptr<GameObjData> obj = NewObject();
  std::uint32_t id = ++gameData.uniqueIDIndex;
  obj->Init(record, 0, id, info.type, RoleSubType::RoleSubTypeThrow, info.isFlipX, 1, 1, 0, 0, skinId, 1);
  obj->InitThrow(info.parentID, info.bLink, info.strAct, info.isInScreen);
  GameObjData* spawned = obj.get();
  list.push_back(std::move(obj));
  GamePos& pos = spawned->gameObjPropery.pos;
  pos = info.pos;
  // Keeps the whole body within a view centred between the two roles. With VIEW_MAXLENGTH 1000,
  // centre 1500 and body width 100, x is held to 1050..1950.
  if (info.isInside && list.size() >= 2) {
    int half = Fps::VIEW_MAXLENGTH / 2;
    int c = (list[0]->gameObjPropery.pos.x + list[1]->gameObjPropery.pos.x) / 2;
    int low = Fps::VIEW_WALLLBLOCK + half;
    int high = Fps::MAX_LENGTH - half - Fps::VIEW_WALLLBLOCK;
    if (c < low) {
      c = low;
    } else if (c > high) {
      c = high;
    }
    int w = spawned->szBody().width;
    if (pos.x > c + half - w / 2) {
      pos.x = c + half - w / 2;
      pos.z = 0;
    } else if (pos.x < c - half + w / 2) {
      pos.x = c - half + w / 2;
      pos.z = 0;
    }
  }
  // Here the given point is the body's centre, so y drops by half the height: 200 with height 80
  // becomes 160.
  if (!info.isBottom) {
    pos.y -= spawned->szBody().height / 2;
    pos.z = 0;
  }
  return spawned;
}

std::unique_ptr<GameObjData> GameLogicManager::NewObject() {
  if (freeObjects_.empty()) return std::make_unique<GameObjData>();
  std::unique_ptr<GameObjData> obj = std::move(freeObjects_.back());
  freeObjects_.pop_back();
  // Reset happens on reuse, not on storing, so pooled objects still hold their old state.
  obj->Reset();
  return obj;
}

void GameLogicManager::KeepForReuse(GameObjList& objects) {
  constexpr std::size_t kKept = 64;  // enough for a busy battle; more are freed
  for (auto& obj : objects) {
    if (freeObjects_.size() < kKept) freeObjects_.push_back(std::move(obj));
  }
  // Entries moved to the pool are null by now, so this frees only those beyond the limit.
  objects.clear();
}

// A linked object lives only while its parent's current frame lists its resource name. A missing
// parent, a frame without links or an absent name all queue its removal.
void GameLogicManager::UpdateLink(GameObjData& obj, GameObjList& list) {
  const GameObjPropery& p = obj.gameObjPropery;
  if (!p.bLink) return;
  if (const GameObjData* parent = GetRoleByID(p.parentID, list)) {
    if (const auto* links = parent->gameObjFrameData.lsThrowLinkPos) {
      for (const ThrowData& link : *links) {
        if (link.name == obj.roleJsonData->strResName) return;
      }
    }
  }
  RemoveRoleByUniqueID(p.uniqueID);
}

// ---------------------------------------------------------------------------------------------
// Requests and event raisers

void GameLogicManager::AddThrow(std::uint32_t parentID, std::string_view strResName, std::string_view strAct,
                                RoleType type, GamePos pos, bool isFlipX, bool bLink, bool bBottom, bool binside,
                                bool binscreen) {
  lsThrowInfo.emplace_back(parentID, strResName, strAct, type, pos, isFlipX, bLink, bBottom, binside, binscreen);
}

void GameLogicManager::RemoveRoleByUniqueID(std::uint32_t uniqueID) { lsRemoveRole.push_back(uniqueID); }

void GameLogicManager::StopVoice(std::uint32_t uniqueID) { onStopVoice(uniqueID); }
void GameLogicManager::AddShake(GameData&, std::string_view name) { onAddShake(name); }
void GameLogicManager::ChangeNewAct(RoleType sideType, const std::string& actName) { onAddChangeNewAct(sideType, actName); }
void GameLogicManager::GameChangeFps(int fps, int duration) { onChangeFps(fps, duration); }
void GameLogicManager::ClearKeyBoardCache(std::uint32_t uniqueID) { onClearKeyBoard(uniqueID); }

}  // namespace Game
