#pragma once
// Small components that scenes and models carry: a scale memory, an animation-event relay and
// markers without behaviour.
#include <functional>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"

namespace GameView {

class RecordPrefabScale : public Engine::Component {
 public:
  RecordPrefabScale() = default;
  RecordPrefabScale(const RecordPrefabScale&) = default;
  Engine::Vector3 originalScale;
  void RecordScale() { originalScale = sceneObject().LocalScale(); }
  void ResetScale() { sceneObject().SetLocalScale(originalScale); }
};

class AnimatorCallBack : public Engine::Component {
 public:
  AnimatorCallBack() = default;
  AnimatorCallBack(const AnimatorCallBack&) = default;
  std::function<void()> onCallBackHandler;  // set by the scripts
  void CallBack() {
    if (onCallBackHandler) onCallBackHandler();
  }
};

// Markers: scenes carry them; they do nothing.
class AnimationPath : public Engine::Component {
 public:
  AnimationPath() = default;
  AnimationPath(const AnimationPath&) = default;
};
class DrawHitRect : public Engine::Component {
 public:
  DrawHitRect() = default;
  DrawHitRect(const DrawHitRect&) = default;
};
class SaveParticle : public Engine::Component {
 public:
  SaveParticle() = default;
  SaveParticle(const SaveParticle&) = default;
};
// The UI's graphic raycaster under its own name. Here a marker; the UI layer's raycaster takes
// its place as the base once the two meet.
class WqGraphicRaycaster : public Engine::Component {
 public:
  WqGraphicRaycaster() = default;
  WqGraphicRaycaster(const WqGraphicRaycaster&) = default;
};

}  // namespace GameView
