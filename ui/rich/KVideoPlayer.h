#pragma once
// Video frames on a UI image. RawImage mode (the default) shows the player's current frame texture
// as it is; Image mode has the player render into a screen-sized texture and copies that texture
// each frame into one texture and sprite of its own, made once and reused while the size holds.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "ui/rich/VideoPlayer.h"

namespace KWidget {

class KVideoPlayer : public Engine::Component {
 public:
  enum class UIMode { Image = 1, RawImage = 2 };

  // A finished clip (or a loop point): listeners in the order they were added.
  class VideoPlayerFinishedEvent {
   public:
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const {
      for (const auto& f : listeners_) f();
    }

   private:
    std::vector<std::function<void()>> listeners_;
  };

  std::shared_ptr<Engine::UI::Texture> movie;
  Engine::Handle<Engine::UI::Image> image;
  Engine::Handle<Engine::UI::RawImage> rawImage;
  Engine::Handle<VideoPlayer> player;
  UIMode UGUI = UIMode::RawImage;

  VideoPlayerFinishedEvent& videoPlayerFinished() { return m_onVideoPlayerFinished; }
  void setVideoPlayerFinished(VideoPlayerFinishedEvent e) { m_onVideoPlayerFinished = std::move(e); }
  void OnVideoLoopOrPlayFinished(VideoPlayer& vp);

  void OnStart() override;
  void OnFrame() override;

  int copies() const { return copies_; }            // frames copied in Image mode
  int texturesMade() const { return texturesMade_; }

 private:
  VideoPlayerFinishedEvent m_onVideoPlayerFinished;
  std::shared_ptr<Engine::UI::Texture> copy_;
  std::shared_ptr<const Engine::UI::Sprite> sprite_;
  int copies_ = 0, texturesMade_ = 0;
};

}  // namespace KWidget
