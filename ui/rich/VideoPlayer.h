#pragma once
// A recording stand-in for the engine's video player: no file is opened or decoded. A test (or a
// tool) hands it frames with PushFrame; it keeps the current frame texture, copies each frame into
// its target texture when it renders into one, and raises its end-of-clip notification on
// FinishClip.
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace KWidget {

class VideoPlayer : public Engine::Component {
 public:
  enum class RenderMode { APIOnly, RenderTexture };

  RenderMode renderMode = RenderMode::RenderTexture;
  bool sendFrameReadyEvents = false;
  std::shared_ptr<Engine::UI::Texture> targetTexture;       // RenderTexture mode
  std::shared_ptr<const Engine::UI::Texture> texture;       // the current frame
  std::function<void(VideoPlayer&)> loopPointReached;
  long frame = -1;

  void PushFrame(std::shared_ptr<const Engine::UI::Texture> next) {
    texture = std::move(next);
    ++frame;
    if (renderMode == RenderMode::RenderTexture && targetTexture && texture &&
        texture->width == targetTexture->width && texture->height == targetTexture->height) {
      targetTexture->pixels = texture->pixels;
    }
  }
  void FinishClip() {
    if (loopPointReached) loopPointReached(*this);
  }
};

}  // namespace KWidget
