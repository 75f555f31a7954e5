#pragma once
// Animation as data: a controller of named states, each playing one clip with a length and a loop
// flag, and the component that plays it. Nothing is drawn or skinned: the component keeps which
// state plays, from what normalized time and at what speed, so tests and tools can read the pose.
//
//   animator.runtimeAnimatorController = controller;   // every clip becomes this animator's copy
//   animator.Play("a1", -1, 0.3f);                     // any layer, 30 % into the clip
//   animator.speed = 0;                                // frozen on that pose
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace Engine {

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
};

// The shared asset: states by layer, each naming a clip of its list.
class AnimatorController {
 public:
  struct State {
    std::string name;
    int clip = -1;  // index into clips(), -1 for none
    int layer = 0;
  };
  AnimatorController(std::string name, std::vector<AnimationClip> clips, std::vector<State> states);

  const std::string& name() const { return name_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<State>& states() const { return states_; }
  const State* FindState(std::string_view name, int layer = -1) const;  // layer -1: any, lowest first
  int LayerCount() const;

  // A controller where every state plays the clip of its own name on layer 0.
  static std::shared_ptr<const AnimatorController> FromClips(std::string name, std::vector<AnimationClip> clips);

 private:
  std::string name_;
  std::vector<AnimationClip> clips_;
  std::vector<State> states_;
};

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator&) = default;

  // The controller played, or null. Setting it copies its clips into animationClips and resets
  // every layer.
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // This animator's clips (copies of the controller's: a loop flag set here stays here).
  std::vector<AnimationClip> animationClips;
  float speed = 1;

  // Plays a state from a normalized time (0 = start, 1 = end) on its layer; layer -1 searches
  // every layer. False, and nothing changes, when no such state exists.
  bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  bool HasState(std::string_view stateName, int layer = -1) const;

  struct LayerState {
    std::string state;      // "" before anything played
    int clip = -1;
    float normalizedTime = 0;
  };
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  const LayerState& Layer(int index) const { return layers_.at(index); }
  // Layer 0's state, "" when none.
  const std::string& CurrentState() const;
  float CurrentNormalizedTime() const;
  std::uint64_t PlayCount() const { return plays_; }

  // Free-running playback: each frame the time moves by scaled delta × speed / clip length,
  // wrapping for a looping clip and held at 1 otherwise.
  void OnFrame() override;
  void Advance(double seconds);

 private:
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::uint64_t plays_ = 0;
};

}  // namespace Engine
