#pragma once
// The least of an animation-controller component that a frame animation needs: the controller it
// runs and the state it was told to play, with the time asked for. It samples no clip and sets no
// sprite; a test or a picture reads what it was told.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/packs/Asset.h"

namespace Pax {

class Animator : public Engine::Component {
 public:
  std::shared_ptr<const Engine::Packs::AnimatorController> runtimeAnimatorController;
  std::string playingState;
  int playingLayer = -1;
  float normalizedTime = 0;
  int plays = 0;  // Play calls since the controller was last set

  void SetController(std::shared_ptr<const Engine::Packs::AnimatorController> controller) {
    runtimeAnimatorController = std::move(controller);
    plays = 0;
    playingState.clear();
  }
  void Play(std::string state, int layer, float time) {
    playingState = std::move(state);
    playingLayer = layer;
    normalizedTime = time;
    ++plays;
  }
};

}  // namespace Pax
