#pragma once
// Drives one battle effect in step with the battle: every snapshot the battle view applies moves
// the effect on by exactly the frames its clock moved (the owner's own frame counter for a role
// effect, the battle's logic frame otherwise), so a paused or slowed battle pauses or slows its
// effects, and an effect tied to its owner's act ends (isBlock 1) or fades out (isBlock 2) when
// the act ends. Added once to each pooled effect object; re-initialised on every reuse.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/base/BattleEnums.h"
#include "battle/step/EffectObjData.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"

namespace GameView {

class GameViewManager;
class ViewObj;

class ParticleAutoDestruction : public Engine::Component {
 public:
  ParticleAutoDestruction() = default;
  ParticleAutoDestruction(const ParticleAutoDestruction&) = default;

  // The pool's actions (see GameViewManager::AddEffect).
  static void addEffectComponent(Engine::SceneObject& obj, std::string_view strName);
  static void ReNew(Engine::SceneObject& obj);
  static void Store(Engine::SceneObject& obj);

  void Init(const Game::EffectObjData& effectData);
  void ChangeDepth(int layerIndex);
  // Advances to the clock value; true when the effect is finished and must be removed.
  bool UpdateFrameAndRemove(std::uint32_t nCurRoleIndex, GameViewManager& viewManager, const ViewObj* obj);
  void RemoveEffect(GameViewManager& viewManager);

  std::vector<Engine::Handle<Engine::ParticleSystem>> particleSystems;
  std::vector<Engine::Handle<Engine::Animator>> animatorSystems;
  std::string strName;
  std::string sActName;
  bool bLoop = false;
  std::uint32_t nLength = 0;
  bool bOnce = true;
  int nCurIndex = 0;
  std::uint32_t curRoleIndex = 0;
  Game::EffectState effectState = Game::EffectState::Follow;
  bool isFlipX = false;
  bool isRoleEff = true;
  int isBlock = 1;
  float efX = 0, efY = 0;
  std::uint32_t startLifetime = 0;
  std::uint32_t uniqueID = 0;
  int _depth = 0;

 private:
  float OffsetX() const { return isFlipX ? -efX : efX; }
};

}  // namespace GameView
