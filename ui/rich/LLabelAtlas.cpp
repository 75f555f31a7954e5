#include "ui/rich/LLabelAtlas.h"

#include <algorithm>

#include "assets/LLoadBundle.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "ui/rich/RichSprites.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::Image;
using Engine::UI::RectOf;

void LLabelAtlas::reload() {
  if (text.empty()) return;
  auto loaded = Game::LLoadBundle::GetInstance().GetSpritesByName(atlas, prefix);
  if (loaded != sprites || _spriteMap.size() != sprites.size()) {
    // The map is rebuilt only when the set changed: the same sprites give the same map.
    sprites = std::move(loaded);
    _spriteMap.clear();
    for (const auto& s : sprites) _spriteMap.emplace(s->name(), s);
  }
  Draw();
}

SceneObject& LLabelAtlas::TakeSlot() {
  for (auto& slot : _cacheImg) {
    if (!slot.isUse && slot.node) {
      slot.isUse = true;
      return *slot.node;
    }
  }
  SceneObject& go = runtime().CreateObject("LabelAtlasImage");
  auto& rt = RectOf(go);
  go.AddComponent<Image>();
  auto& fitter = go.AddComponent<Engine::UI::ContentSizeFitter>();
  fitter.horizontalFit = Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
  rt.SetPivot({0, 0});
  rt.SetAnchors({0, 0}, {0, 0});
  _cacheImg.emplace_back(go).isUse = true;
  return go;
}

void LLabelAtlas::Draw() {
  // Every slot is freed; those the text does not take again are hidden at the end (hiding and
  // showing again in between would change nothing but the cost).
  for (auto& slot : _cacheImg) slot.isUse = false;
  row_.clear();
  float W = 0;
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) units += Engine::UI::NextCodePoint(text, pos) >= 0x10000 ? 2 : 1;
  std::size_t unit = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t from = pos;
    const char32_t c = Engine::UI::NextCodePoint(text, pos);
    unit += c >= 0x10000 ? 2 : 1;
    if (c >= 0x10000) continue;  // two units: neither names a sprite
    name_.assign(prefix);
    name_.append(text, from, pos - from);
    auto it = _spriteMap.find(name_);
    if (it == _spriteMap.end()) continue;
    SceneObject& go = TakeSlot();
    Image* image = go.GetComponent<Image>();
    image->sprite = UiSprite(it->second);
    go.SetParent(&sceneObject(), false);
    go.SetActive(true);
    go.SetLocalScale(Engine::Vector3::One());
    RectOf(go).SetSizeDelta(image->NativeSize());
    row_.push_back(image);
    W += static_cast<float>(it->second->rect().width) + (unit == units ? 0 : lineSpacing);
  }
  float offset = 0, H = 0;
  Engine::UI::Vector2 pivot{0, 0};
  bool place = true;
  switch (align) {
    case TextAlign::Left: break;
    case TextAlign::Center: offset = W / 2; pivot = {0.5f, 0}; break;
    case TextAlign::Right: offset = W; pivot = {1, 0}; break;
    default: place = false;
  }
  if (place) {
    for (const Image* image : row_) H = std::max(H, image->NativeSize().y);
  }
  // The frame first: a later change of it would move the images with their anchors.
  for (auto& slot : _cacheImg) {
    if (SceneObject* go = slot.node.Get(); go && !slot.isUse) go->SetActive(false);
  }
  auto& rt = RectOf(sceneObject());
  if (place) rt.SetPivot(pivot);
  rt.SetSizeDelta({W, H});
  if (!place) return;
  float x = 0;
  for (std::size_t i = 0; i < row_.size(); ++i) {
    row_[i]->sceneObject().SetLocalPosition({x - offset, 0, 0});
    x += row_[i]->NativeSize().x + (i + 1 == row_.size() ? 0 : lineSpacing);
  }
}

}  // namespace Pax
