#pragma once
// The battle view: mirrors the deterministic battle in the scene and never feeds anything back.
// After every logic frame it records a snapshot of what each battle object should look like (at
// most 6 kept); once per render frame it makes and removes the role views the battle asked for,
// spawns the queued effects (newest first), applies only the newest snapshot to every role view
// and steps every live effect. The battle's view events become effect records, hit sounds, act
// sounds and voice stops on the sound service. Models and effects come from per-asset pools, so a
// battle makes scene objects only the first time an asset is used. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/base/BattleEnums.h"
#include "battle/base/GamePos.h"
#include "battle/base/GameSize.h"
#include "battle/base/ObjectPoolWithReset.h"
#include "battle/step/EffectObjData.h"
#include "battle/step/GameObjData.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "view/ParticleAutoDestruction.h"
#include "view/RoleViewProperty.h"
#include "view/SceneObjectPool.h"
#include "view/ViewObj.h"

namespace Game {
class GameData;
}

namespace GameView {

// One snapshot: battle object unique id -> its record.
using RoleViewMap = std::map<std::uint32_t, RoleViewProperty>;
using RoleViewHistory = std::vector<std::shared_ptr<RoleViewMap>>;  // newest first

class GameViewManager {
 public:
  GameViewManager();
  ~GameViewManager();  // writes "Release:GameViewManager" through the battle's log hook
  GameViewManager(const GameViewManager&) = delete;
  GameViewManager& operator=(const GameViewManager&) = delete;

  // Binds the scene object "AR", the parent of every model and effect (none: they stay roots).
  void Init();
  void RecordRoleView(const Game::GameObjList& lsGameObj, RoleViewHistory& lsRoleViewPro, bool bReal = true,
                      std::uint32_t curFrame = 0);
  // The per-render-frame step.
  void Update(const Game::GameData& gameData, std::uint32_t curFrameCount);
  // The apply step of one snapshot.
  void Update(const RoleViewMap& dicRoleView, bool bJump, std::uint32_t curFrame, const Game::GameData& gameData);
  void removeViewPool(RoleViewHistory& lsRoleViewPro, int count);
  ViewObj* getViewObjByID(std::uint32_t uniqueID);
  Engine::SceneObject* AddRole(std::string_view strRoleName, std::string_view strModelName);
  bool AddEffect(const Game::EffectObjData& effectData);

  // The battle's view events.
  void OnAddRoleEffect(std::uint32_t uniqueID, const std::string& strHeroID, const std::string& strAniName, int nIndex,
                       std::uint32_t curFrameCount, std::uint32_t curFrame, bool isFlipX, Game::GamePos pos,
                       const std::string& sActName, int layerIndex);
  void OnAddGameEffect(std::string_view sName, std::uint32_t uniqueID, std::uint32_t curRoleIndex, bool isFlipx,
                       Game::GamePos pos, float efX, float efY, int layerIndex, std::string_view sActName,
                       bool isRoleEff, Game::EffectState effectState, int rotation, int isBlock);
  void onAddGameSoundEffect(std::uint32_t uniqueID, const std::string& strHeroID, const std::string& strAni, int actIndex);
  void onStopVoice(std::uint32_t uID);
  void onRemoveGameRole(std::uint32_t uniqueID);
  void onAddGameRole(const Game::GameObjData& objData);

  void CleanCache();
  void Release();

  // The key of a voice of an object: the sound's name, "|", the object's id, "voice". The "|" keeps
  // one object's voices apart from another's whose id starts with the same digits.
  static void VoiceKey(std::string& out, std::string_view sound, std::uint32_t uniqueID);

  // Where an effect object goes when it ends (its pool; destroyed when the pool is gone).
  void StoreEffect(std::string_view name, Engine::SceneObject& obj);

  bool bAppearAni = true;
  int canJumpFrame = 0;
  std::map<std::string, SceneObjectPool, std::less<>> dicEffectCache;
  std::map<std::string, SceneObjectPool, std::less<>> dicRoleCache;
  Game::ObjectPoolWithReset<RoleViewMap> poolRoleViewData{4};
  Game::ObjectPoolWithReset<Game::EffectObjData> poolEffectObjData{4};
  RoleViewHistory lsRealRoleViewPro;

  // A battle object waiting for its view: what the view is made from, taken when it was queued.
  struct PendingRole {
    std::uint32_t uniqueID = 0, playerID = 0;
    std::string sHeroID, sJsName;
    Game::GamePos pos;
    bool isflipX = false;
    Game::GameSize szBody;
    int skinColor = 0;
  };
  std::vector<PendingRole> lsAddObjdata;
  std::vector<std::uint32_t> lsRemoveObjID;
  std::vector<std::shared_ptr<Game::EffectObjData>> lsEffdata;
  std::map<std::string, int, std::less<>> dicLastHitSoundIdx;
  std::vector<std::unique_ptr<ViewObj>> lsViewOjb;
  std::vector<Engine::Handle<ParticleAutoDestruction>> lsParticle;
  Engine::Handle<Engine::SceneObject> ARGo;

 private:
  void Parent(Engine::SceneObject& obj);
  void PlayHitSound(std::string_view effectName);
  void MakeView(const PendingRole& role);
  void RemoveParticleAt(std::size_t index);

  std::string soundKey_;
};

}  // namespace GameView
