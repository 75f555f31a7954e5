#pragma once
// Tweens: a value of a scene object's placement moved over time, in the frame phase, on scaled
// time unless told to use real time.
//
//   Tweens::LocalMoveX(knob, 40, 0.1f)->OnComplete([&] { ... });
//   Tweens::Kill(knob);   // every tween on the object, without completing
//
// Each frame a tween sets its value from the eased part of its time, then calls its update
// callback, and on its last frame (the value at the end) its complete callback; then it is gone.
// A tween whose object is destroyed stops silently. The default easing is quadratic out.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/SceneSingleton.h"

namespace Engine::UI {

enum class Ease { Linear, InQuad, OutQuad, OutBack };

// The eased part of a time part t in [0, 1].
float Evaluate(Ease ease, float t);

class Tween {
 public:
  Tween* SetEase(Ease ease) {
    ease_ = ease;
    return this;
  }
  Tween* SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return this;
  }
  Tween* OnUpdate(std::function<void()> call) {
    onUpdate_ = std::move(call);
    return this;
  }
  Tween* OnComplete(std::function<void()> call) {
    onComplete_ = std::move(call);
    return this;
  }
  void Kill() { killed_ = true; }
  bool IsActive() const { return !killed_ && !done_; }
  SceneObject* Target() const { return target_.Get(); }

 private:
  friend class Tweens;
  friend class TweenRunner;
  // Advances by dt seconds; false once it is over.
  bool Step(double dt);

  Handle<SceneObject> target_;
  std::function<void(SceneObject&, float)> apply_;  // eased part -> the object's value
  double duration_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false, killed_ = false, done_ = false;
  std::function<void()> onUpdate_, onComplete_;
};

class Tweens {
 public:
  // The returned tween stays valid while it runs (and after: it is shared).
  static std::shared_ptr<Tween> LocalMove(SceneObject& target, Vector3 to, float duration);
  static std::shared_ptr<Tween> LocalMoveX(SceneObject& target, float to, float duration);
  static std::shared_ptr<Tween> Move(SceneObject& target, Vector3 to, float duration);  // world position
  static std::shared_ptr<Tween> Scale(SceneObject& target, Vector3 to, float duration);  // local scale
  // Kills every tween of the object; the number killed.
  static int Kill(const SceneObject& target);
  static int Running();

 private:
  static std::shared_ptr<Tween> Start(SceneObject& target, float duration,
                                      std::function<void(SceneObject&, float)> apply);
};

// Runs the tweens every frame: a scene service made on the first tween.
class TweenRunner : public SceneSingleton<TweenRunner> {
 public:
  void OnFrame() override;

 private:
  friend class Tweens;
  std::vector<std::shared_ptr<Tween>> tweens_, fresh_;
};

}  // namespace Engine::UI
