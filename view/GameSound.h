#pragma once
// A scene component that plays a clip through the sound service (bound to controls or animation
// events in scenes).
#include <memory>

#include "engine/Component.h"
#include "view/AudioController.h"

namespace Game {

class GameSound : public Engine::Component {
 public:
  GameSound() = default;
  GameSound(const GameSound&) = default;
  std::shared_ptr<const Engine::AudioClipData> _audioClip;

  void PlaySound(std::shared_ptr<const Engine::AudioClipData> audioclip = nullptr) {
    if (!audioclip) audioclip = _audioClip;
    if (audioclip) AudioController::Instance().PlayClip(std::move(audioclip), 1, {}, OnlyType::Non);
  }
};

}  // namespace Game
