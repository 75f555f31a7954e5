/*
 * Plays named states on layers by moving a normalized time (0 to 1 across a clip) forward each
 * frame. The controller is shared and constant and maps a state name to a clip index and a layer;
 * what is playing lives in the Animator's own layers_. SetController sizes those layers, Play
 * picks state and start time, and OnFrame advances them.
 */
#include "engine/present/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace Engine {

AnimatorController::AnimatorController(std::string name, std::vector<AnimationClip> clips, std::vector<State> states)
    : name_(std::move(name)), clips_(std::move(clips)), states_(std::move(states)) {}

// A negative layer searches them all and the lowest one wins; on equal layers the first listed
// state stays. The result points into states_, or is null.
const AnimatorController::State* AnimatorController::FindState(std::string_view name, int layer) const {
  const State* best = nullptr;
  for (const State& s : states_) {
    if (s.name != name || (layer >= 0 && s.layer != layer)) continue;
    if (!best || s.layer < best->layer) best = &s;
  }
  return best;
}

int AnimatorController::LayerCount() const {
  int count = 1;
  // Highest layer plus one, so states on layers 0 and 2 give 3; with no states it is still 1.
  for (const State& s : states_) count = std::max(count, s.layer + 1);
  return count;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromClips(std::string name,
                                                                        std::vector<AnimationClip> clips) {
  std::vector<State> states;
  states.reserve(clips.size());
  // Copies the names while clips is still intact; it is moved from on the next line.
  for (std::size_t i = 0; i < clips.size(); ++i) states.push_back({clips[i].name, static_cast<int>(i), 0});
  return std::make_shared<const AnimatorController>(std::move(name), std::move(clips), std::move(states));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  animationClips = controller_ ? controller_->clips() : std::vector<AnimationClip>{};
  // Replaces every layer's state, so nothing played before carries over; a null controller leaves
  // no layers.
  layers_.assign(controller_ ? static_cast<std::size_t>(controller_->LayerCount()) : 0, LayerState{});
}

bool Animator::HasState(std::string_view stateName, int layer) const {
  return controller_ && controller_->FindState(stateName, layer);
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!controller_) return false;
  // The state playing on the lowest layer that has it is the one found again: no search.
  LayerState* l = nullptr;
  bool lower = false;  // a lower layer might hold the name too
  for (std::size_t i = 0; i < layers_.size() && !l; ++i) {
    if (layer >= 0 && static_cast<int>(i) != layer) continue;
    if (layers_[i].state == stateName && !lower) l = &layers_[i];
    // Just the first layer considered can take the shortcut. If "Wave" plays on layer 1 and any
    // layer is allowed, layer 0 may have a "Wave" too, so FindState decides.
    lower = true;
  }
  if (!l) {
    const AnimatorController::State* state = controller_->FindState(stateName, layer);
    if (!state || state->layer >= LayerCount()) return false;
    l = &layers_[static_cast<std::size_t>(state->layer)];
    l->state = state->name;
    l->clip = state->clip;
  }
  l->normalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
  ++plays_;
  return true;
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  return layers_.empty() ? none : layers_[0].state;
}

float Animator::CurrentNormalizedTime() const { return layers_.empty() ? 0.0f : layers_[0].normalizedTime; }

void Animator::OnFrame() { Advance(runtime().time().DeltaTime()); }

void Animator::Advance(double seconds) {
  if (speed == 0) return;
  for (LayerState& l : layers_) {
    // The index is checked against animationClips, the list read here, not against the
    // controller's.
    if (l.clip < 0 || l.clip >= static_cast<int>(animationClips.size())) continue;
    const AnimationClip& clip = animationClips[static_cast<std::size_t>(l.clip)];
    if (clip.length <= 0) continue;
    float t = l.normalizedTime + static_cast<float>(seconds * speed / clip.length);
    if (clip.loop) {
      // 0.9 plus 0.5 s of a 2 s clip is 1.15 and wraps to 0.15; floor also wraps backwards, -0.1
      // to 0.9. A clip that does not loop stops at 0 or 1.
      t -= std::floor(t);
    } else {
      t = std::clamp(t, 0.0f, 1.0f);
    }
    l.normalizedTime = t;
  }
}

}  // namespace Engine
