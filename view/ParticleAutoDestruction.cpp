/*
 * Plays battle effects by hand, frame by frame, instead of letting the engine run them.
 * addEffectComponent prepares an object once, gathering its animators and particle systems and
 * measuring its length in view frames. Init loads a record for each use, and UpdateFrameAndRemove
 * then moves the effect on as its clock moves until it answers true. RemoveEffect gives the object
 * back to its pool or destroys it.
 */
#include "view/ParticleAutoDestruction.h"

#include <algorithm>
#include <cmath>

#include "battle/base/Fps.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "view/GameViewManager.h"
#include "view/ViewObj.h"

namespace GameView {

namespace {

template <class T>
void Collect(Engine::SceneObject& obj, std::vector<Engine::Handle<T>>& out) {
  for (T* c : obj.GetComponents<T>()) out.emplace_back(*c);
  for (int i = 0; i < obj.ChildCount(); ++i) Collect(obj.Child(i), out);
}

// Seconds to view frames, rounded to the nearest, halves to even.
std::uint32_t ViewFrames(float seconds) {
  const double frames = std::nearbyint(static_cast<double>(seconds) * Game::Fps::VIEWFPS);
  return frames > 0 ? static_cast<std::uint32_t>(std::min(frames, 4.0e9)) : 0u;
}
// Rounds towards zero: at 60 view frames a second, 0.125 s is 7.5 frames, giving 7 here and 8 in
// ViewFrames. In both, a negative time or NaN gives 0 and the cap keeps the cast within 32 bits.
std::uint32_t ViewFramesDown(float seconds) {
  const double frames = std::trunc(static_cast<double>(seconds) * Game::Fps::VIEWFPS);
  return frames > 0 ? static_cast<std::uint32_t>(std::min(frames, 4.0e9)) : 0u;
}

}  // namespace

void ParticleAutoDestruction::addEffectComponent(Engine::SceneObject& obj, std::string_view name) {
  obj.AddComponent<ParticleAutoDestruction>();
  ParticleAutoDestruction& e = *obj.GetComponent<ParticleAutoDestruction>();  // an asset's own comes first
  e.strName = name;
  e.animatorSystems.clear();
  Collect(obj, e.animatorSystems);
  e.nLength = 0;
  for (auto& h : e.animatorSystems) {
    if (Engine::Animator* a = h.Get()) {
      for (const Engine::AnimationClip& clip : a->animationClips) e.nLength = std::max(e.nLength, ViewFrames(clip.length));
    }
  }
  e.particleSystems.clear();
  Collect(obj, e.particleSystems);
  std::uint32_t longest = 0, lifetime = 0;
  for (auto& h : e.particleSystems) {
    Engine::ParticleSystem* p = h.Get();
    if (!p) continue;
    p->main.playOnAwake = false;
    p->Stop(false, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    // The delay counts towards the length but not the fade time: at 60 view frames a second, a 0.5
    // s delay and a 1 s lifetime make longest 90 and lifetime 60.
    longest = std::max(longest, ViewFramesDown(p->main.startLifetime + p->main.startDelay));
    lifetime = std::max(lifetime, ViewFramesDown(p->main.startLifetime));
  }
  e.nLength = std::max(e.nLength, longest);
  e.startLifetime = lifetime;
}

void ParticleAutoDestruction::ReNew(Engine::SceneObject& obj) { obj.SetActive(true); }
void ParticleAutoDestruction::Store(Engine::SceneObject& obj) { obj.SetActive(false); }

void ParticleAutoDestruction::Init(const Game::EffectObjData& record) {
  nCurIndex = 0;
  isFlipX = record.isFlipx;
  efX = record.efX;
  efY = record.efY;
  curRoleIndex = record.curRoleIndex;
  effectState = record.effectState;
  if (sActName != record.sActName) sActName = record.sActName;
  uniqueID = record.uniqueID;
  isRoleEff = record.isRoleEff;
  isBlock = record.isBlock;
  bOnce = true;
  Engine::SceneObject& obj = sceneObject();
  const float flip = isFlipX ? -1.0f : 1.0f;
  obj.SetLocalScale({flip, 1, 1});
  const float z = record.layerIndex == 10 ? -0.5f : 0.0f;
  obj.SetLocalPosition({static_cast<float>(record.pos.x) / Game::Fps::SCALE + OffsetX(),
                        static_cast<float>(record.pos.y) / Game::Fps::SCALE + efY, z});
  // Layer 10 effects vary in size by up to 10% and take the record's rotation, negated when
  // flipped to mirror it; names containing "block" keep the plain scale set above.
  if (record.layerIndex == 10 && strName.find("block") == std::string::npos) {
    const float s = Engine::Runtime::Current().random().Range(0.9f, 1.1f);
    obj.SetLocalScale({s * flip, s, s});
    const float rotation = static_cast<float>(record.rotation);
    obj.SetLocalRotation(Engine::Quaternion::Euler(0, 0, isFlipX ? -rotation : rotation));
  }
  ChangeDepth(record.layerIndex);
}

void ParticleAutoDestruction::ChangeDepth(int layerIndex) {
  // Once a layer above 9 is applied it stays, so the owner's depth, passed in at each update,
  // cannot pull a layer 10 effect down.
  if (layerIndex == _depth || _depth > 9) return;
  const int layer = std::clamp(layerIndex, 0, 31);
  sceneObject().SetLayer(layer);
  for (auto& h : particleSystems) {
    if (Engine::ParticleSystem* p = h.Get()) p->sceneObject().SetLayer(layer);
  }
  _depth = layerIndex;
}

bool ParticleAutoDestruction::UpdateFrameAndRemove(std::uint32_t frame, GameViewManager& /*viewManager*/,
                                                   const ViewObj* owner) {
  if (owner) ChangeDepth(owner->depth);
  // The signed difference survives wraparound: from 4294967294 to 2 it is 4. A clock that went
  // back or stood still does not advance the effect, but at index 0 a delta of 0 goes on, so the
  // first pose is shown.
  const int delta = static_cast<int>(frame - curRoleIndex);
  if (delta < 0 || (delta == 0 && nCurIndex != 0)) return false;
  curRoleIndex = frame;
  if (effectState == Game::EffectState::Follow && owner) {
    if (const Engine::SceneObject* model = owner->transform.Get()) {
      const Engine::Vector3 at = model->LocalPosition();
      sceneObject().SetLocalPosition({at.x + OffsetX(), at.y + efY, 0});
    }
  }
  if (nCurIndex >= 0 && static_cast<std::uint32_t>(nCurIndex) >= nLength) return true;
  const bool actOver = delta >= 1 && (!owner || owner->sActName != sActName);
  if (isBlock == 1 && actOver) return true;
  if (isBlock == 2 && actOver && bOnce) {
    bOnce = false;
    // The end moves to where the living particles have run out: at index 12 with a startLifetime
    // of 20 it becomes 32. bOnce keeps later calls from pushing it further.
    nLength = static_cast<std::uint32_t>(nCurIndex) + startLifetime;
    for (auto& h : particleSystems) {
      if (Engine::ParticleSystem* p = h.Get(); p && p->emission.enabled) p->emission.rateOverTime = 0;
    }
  }
  for (auto& h : animatorSystems) {
    Engine::Animator* a = h.Get();
    if (!a) continue;
    for (const Engine::AnimationClip& clip : a->animationClips) {
      const std::uint32_t n = ViewFrames(clip.length);
      // A clip of no length shows its start: 0, not 0/0.
      const float t = n == 0 ? 0.0f : std::min(static_cast<float>(nCurIndex + delta) / static_cast<float>(n), 1.0f);
      // Poses the clip instead of playing it: at index 10 of a 40-frame clip with delta 2, t is
      // 0.3, and speed 0 holds it there.
      a->Play(clip.name, -1, t);
      a->speed = 0;
    }
  }
  // Particles stop exactly at the end: with nLength 30 and index 28, a delta of 5 simulates 2
  // frames while the index goes to 33. A looping effect then wraps to 3; another is removed on the
  // next advance.
  const bool reachesEnd = static_cast<long long>(nCurIndex) + delta >= static_cast<long long>(nLength);
  const int step = reachesEnd ? static_cast<int>(nLength) - nCurIndex : delta;
  for (auto& h : particleSystems) {
    Engine::ParticleSystem* p = h.Get();
    if (!p) continue;
    if (nCurIndex == 0) p->Play(false);
    p->Simulate(static_cast<float>(step) / static_cast<float>(Game::Fps::VIEWFPS == 0 ? 60 : Game::Fps::VIEWFPS), false,
                false);
  }
  nCurIndex += delta;
  if (bLoop && nLength > 0 && static_cast<std::uint32_t>(nCurIndex) >= nLength) {
    nCurIndex = static_cast<int>(static_cast<std::uint32_t>(nCurIndex) % nLength);
  }
  return false;
}

void ParticleAutoDestruction::RemoveEffect(GameViewManager& viewManager) {
  Engine::SceneObject& obj = sceneObject();
  // The fade out may have changed nLength and the emission rates, which Init does not restore, so
  // this object is not reused.
  if (isBlock == 2) {
    Engine::Runtime::Current().Destroy(obj);
    return;
  }
  for (auto& h : particleSystems) {
    if (Engine::ParticleSystem* p = h.Get()) {
      p->Clear(false);
      p->Stop(false);
    }
  }
  viewManager.StoreEffect(strName, obj);
}

}  // namespace GameView
