/*
 * Animates scene objects by calling a stored setter with an eased part of the elapsed time. The
 * factories capture the start value and queue the tween in fresh_, and the runner moves it to
 * tweens_ on its next frame, steps it and finally erases what is over. Killing only sets a flag,
 * so callbacks can kill or start tweens while the runner is looping.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace Engine::UI {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::OutBack: {
      // Sets how far the curve overshoots: t = 0.5 already gives about 1.088, before it settles at
      // exactly 1.
      constexpr float s = 1.70158f;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

bool Tween::Step(double dt) {
  SceneObject* target = target_.Get();
  if (killed_ || !target) return false;
  elapsed_ += dt;
  // A zero or negative duration finishes on the first step.
  bool last = !(duration_ > 0) || elapsed_ >= duration_;
  // Using exactly 1 lands on the end value even when the frame overruns the duration.
  float part = last ? 1.0f : static_cast<float>(elapsed_ / duration_);
  apply_(*target, Evaluate(ease_, part));
  if (onUpdate_) onUpdate_();
  // The setter or the update callback may have killed the tween or destroyed its object, in which
  // case completion must not fire.
  if (killed_ || !target_) return false;
  if (last) {
    // Marked before the callback, so a Kill on the object from inside it no longer counts this
    // tween.
    done_ = true;
    if (onComplete_) onComplete_();
    return false;
  }
  return true;
}

namespace {

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

std::shared_ptr<Tween> Tweens::Start(SceneObject& target, float duration, std::function<void(SceneObject&, float)> apply) {
  auto tween = std::make_shared<Tween>();
  tween->target_ = target;
  tween->duration_ = std::isfinite(duration) ? duration : 0;
  tween->apply_ = std::move(apply);
  TweenRunner::Instance().fresh_.push_back(tween);
  return tween;
}

std::shared_ptr<Tween> Tweens::LocalMove(SceneObject& target, Vector3 to, float duration) {
  // Read at creation, not on the first step, so later moves of the object don't shift the start.
  Vector3 from = target.LocalPosition();
  return Start(target, duration, [from, to](SceneObject& o, float t) { o.SetLocalPosition(Lerp(from, to, t)); });
}

std::shared_ptr<Tween> Tweens::LocalMoveX(SceneObject& target, float to, float duration) {
  float from = target.LocalPosition().x;
  return Start(target, duration, [from, to](SceneObject& o, float t) {
    // y and z are read afresh each step, leaving other code free to change them meanwhile.
    Vector3 p = o.LocalPosition();
    o.SetLocalPosition({from + (to - from) * t, p.y, p.z});
  });
}

std::shared_ptr<Tween> Tweens::Move(SceneObject& target, Vector3 to, float duration) {
  Vector3 from = target.Position();
  return Start(target, duration, [from, to](SceneObject& o, float t) { o.SetPosition(Lerp(from, to, t)); });
}

std::shared_ptr<Tween> Tweens::Scale(SceneObject& target, Vector3 to, float duration) {
  Vector3 from = target.LocalScale();
  return Start(target, duration, [from, to](SceneObject& o, float t) { o.SetLocalScale(Lerp(from, to, t)); });
}

int Tweens::Kill(const SceneObject& target) {
  int killed = 0;
  TweenRunner& runner = TweenRunner::Instance();
  for (auto* list : {&runner.tweens_, &runner.fresh_}) {
    for (auto& t : *list) {
      // Flagged tweens can still be listed until the frame's end; the check avoids counting them
      // twice.
      if (t->IsActive() && t->target_.Get() == &target) {
        t->Kill();
        ++killed;
      }
    }
  }
  return killed;
}

int Tweens::Running() {
  int running = 0;
  TweenRunner& runner = TweenRunner::Instance();
  for (auto* list : {&runner.tweens_, &runner.fresh_}) {
    for (auto& t : *list) running += t->IsActive() ? 1 : 0;
  }
  return running;
}

void TweenRunner::OnFrame() {
  // Tweens made during this frame's callbacks start with the next frame.
  for (auto& t : fresh_) tweens_.push_back(std::move(t));
  fresh_.clear();
  const Time& time = runtime().time();
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> t = tweens_[i];  // a callback may kill others; the list stays put
    if (!t->Step(t->unscaled_ ? time.UnscaledDeltaTime() : time.DeltaTime())) t->done_ = true;
  }
  // Also drops tweens that a later callback killed after their own step.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || !t->target_; });
}

}  // namespace Engine::UI
