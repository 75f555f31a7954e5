#pragma once
// Pack sprites and textures as the UI layer shows them. A pack texture is copied into a UI texture
// once and shared by every sprite cut from it, as long as the pack's texture lives.
#include <memory>
#include <string_view>

#include "engine/packs/Asset.h"
#include "engine/ui/Graphic.h"

namespace Pax {

std::shared_ptr<const Engine::UI::Texture> UiTexture(const std::shared_ptr<const Engine::Packs::Texture2D>& texture);
std::shared_ptr<const Engine::UI::Sprite> UiSprite(const std::shared_ptr<const Engine::Packs::Sprite>& sprite);
// A sprite covering a whole texture, its pivot at the centre.
std::shared_ptr<const Engine::UI::Sprite> WholeSprite(std::shared_ptr<const Engine::UI::Texture> texture);
// The sprite at a package path through the pack manager; null when the path is unknown or is no
// sprite.
std::shared_ptr<const Engine::UI::Sprite> LoadRichSprite(std::string_view path);

}  // namespace Pax
