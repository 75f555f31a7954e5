/*
 * Sets up the player's output at start according to the display mode, then moves the current
 * picture to the UI graphic on each frame. OnStart fills the handles that OnFrame reads, and a
 * missing component makes the frame do nothing.
 */
#include "ui/rich/KVideoPlayer.h"

#include "engine/Runtime.h"
#include "ui/rich/RichSprites.h"

namespace KWidget {

void KVideoPlayer::OnStart() {
  movie = std::make_shared<Engine::UI::Texture>();
  movie->name = "movie";
  movie->width = runtime().screen().Width();
  movie->height = runtime().screen().Height();
  // Four bytes per pixel, all zero; the cast comes first so the product is formed in size_t, not
  // int.
  movie->pixels.assign(static_cast<std::size_t>(movie->width) * movie->height * 4, 0);
  player = sceneObject().GetComponent<VideoPlayer>();
  if (VideoPlayer* p = player.Get()) p->sendFrameReadyEvents = true;
  if (UGUI == UIMode::RawImage) {
    rawImage = sceneObject().GetComponent<Engine::UI::RawImage>();
    if (VideoPlayer* p = player.Get()) p->renderMode = VideoPlayer::RenderMode::APIOnly;
  } else if (UGUI == UIMode::Image) {
    image = sceneObject().GetComponent<Engine::UI::Image>();
    if (VideoPlayer* p = player.Get()) {
      p->renderMode = VideoPlayer::RenderMode::RenderTexture;
      p->targetTexture = movie;
    }
  }
}

void KVideoPlayer::OnFrame() {
  VideoPlayer* p = player.Get();
  if (!p) return;
  if (UGUI == UIMode::Image) {
    Engine::UI::Image* i = image.Get();
    const auto& target = p->targetTexture;
    if (!i || !target) return;
    // A 640x360 copy is kept until the target's size differs. The sprite wraps this same texture
    // object, so both are remade together, and later frames need only new pixels.
    if (!copy_ || copy_->width != target->width || copy_->height != target->height) {
      copy_ = std::make_shared<Engine::UI::Texture>();
      copy_->name = "movie copy";
      copy_->width = target->width;
      copy_->height = target->height;
      sprite_ = Pax::WholeSprite(copy_);
      ++texturesMade_;
    }
    copy_->pixels = target->pixels;
    ++copies_;
    i->sprite = sprite_;
  } else if (UGUI == UIMode::RawImage) {
    if (Engine::UI::RawImage* r = rawImage.Get(); r && p->texture) r->texture = p->texture;
  }
}

void KVideoPlayer::OnVideoLoopOrPlayFinished(VideoPlayer&) { m_onVideoPlayerFinished.Invoke(); }

}  // namespace KWidget
