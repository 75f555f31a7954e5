/*
 * Plays numbered sprites as a loop. loadTexture fills the frame list, play lets OnFrame run, and
 * OnFrame shows a frame before it counts time; an empty list shows nothing.
 */
#include "ui/rich/LMovieClip.h"

#include <cstdio>

#include "assets/LLoadBundle.h"
#include "engine/Runtime.h"
#include "ui/rich/RichSprites.h"

namespace Pax {

void LMovieClip::OnStart() {
  _comImage = sceneObject().GetComponent<Engine::UI::Image>();
  _comSprender = sceneObject().GetComponent<SpriteRenderer>();
  if (isPlayOnwake) {
    loadTexture();
    play();
  }
}

void LMovieClip::loadTexture() {
  // For fx/fire.png the folder is fx and the stem fire, so the frames are fire01, fire02 and on.
  // Without a slash the folder is empty.
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
  if (std::size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
  // Looked up by name, so the loader's order does not matter.
  std::map<std::string, std::shared_ptr<Engine::Packs::Sprite>, std::less<>> byName;
  for (auto& s : Game::LLoadBundle::GetInstance().GetSpritesByName(folder, stem)) byName.emplace(s->name(), s);
  _spriteArr.clear();
  for (int n = 1;; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", n);
    auto it = byName.find(stem + number);
    if (it == byName.end()) break;
    _spriteArr.push_back(UiSprite(it->second));
  }
  _frameLenght = static_cast<int>(_spriteArr.size());
  _currentIndex = 0;
}

void LMovieClip::OnFrame() {
  if (!_isPlaying || _frameLenght == 0) return;
  if (_currentIndex >= _frameLenght) _currentIndex = 0;
  const auto& sprite = _spriteArr[static_cast<std::size_t>(_currentIndex)];
  if (Engine::UI::Image* image = _comImage.Get()) {
    image->sprite = sprite;
  } else if (SpriteRenderer* r = _comSprender.Get()) {
    r->sprite = sprite;
  }
  if (!(fps > 0)) return;  // no rate: the frame holds
  _time += static_cast<float>(runtime().time().DeltaTime());
  if (_time >= 1 / fps) {
    // At 15 fps a step needs about 0.067 s; with 0.05 s frames it comes on every second one, at
    // 0.1 s.
    _time = 0;
    _currentIndex = (_currentIndex + 1) % _frameLenght;
  }
}

}  // namespace Pax
