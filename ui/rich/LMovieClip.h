#pragma once
// A looping frame animation from a sprite atlas of the widget pack loader: `path` names the first
// frame's file; its folder is the atlas and its file name without extension the stem, and the
// frames are stem01, stem02, ... ("D2", then 100 and on) up to the first missing number. Every
// frame while playing shows the current sprite on the object's UI image (or, without one, its
// sprite renderer) and steps to the next once 1 / fps seconds have passed (the excess dropped).
// An fps of 0 or less holds the current frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/packs/Asset.h"
#include "engine/ui/Graphic.h"
#include "ui/rich/SpriteRenderer.h"

namespace Pax {

class LMovieClip : public Engine::Component {
 public:
  float fps = 15;
  bool isPlayOnwake = false;
  std::string path;

  void OnStart() override;
  void OnFrame() override;
  void loadTexture();
  void play() { _isPlaying = true; }
  void stop() {
    _isPlaying = false;
    _currentIndex = 0;
  }
  void pause() { _isPlaying = false; }

  int frameCount() const { return _frameLenght; }
  int currentIndex() const { return _currentIndex; }
  bool isPlaying() const { return _isPlaying; }

 private:
  Engine::Handle<Engine::UI::Image> _comImage;
  Engine::Handle<SpriteRenderer> _comSprender;
  float _time = 0;
  int _frameLenght = 0;
  bool _isPlaying = false;
  int _currentIndex = 0;
  std::vector<std::shared_ptr<const Engine::UI::Sprite>> _spriteArr;
};

}  // namespace Pax
