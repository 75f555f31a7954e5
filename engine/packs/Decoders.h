#pragma once
// Turns an entry's bytes into an asset of its kind. Each raises PackError naming `name` when the
// bytes are not what the kind needs; none allocates more than PackLimits allows.
#include <memory>
#include <string>
#include <string_view>

#include "engine/packs/Asset.h"

namespace Engine::Packs {

// PNG (libpng) or JPEG (libjpeg-turbo), told by their signatures, to 8-bit RGBA.
std::shared_ptr<Texture2D> DecodeImage(std::string name, std::string_view bytes);
// Length, channels and rate (libsndfile).
std::shared_ptr<AudioClip> DecodeAudio(std::string name, std::string_view bytes);
// Family, style and glyph count (FreeType); the bytes are kept.
std::shared_ptr<Font> DecodeFont(std::string name, std::string bytes);
// {"states": [{"name": "stand", "clip": "stand", "length": 1.5, "loop": true}, ...]}
std::shared_ptr<AnimatorController> DecodeController(std::string name, std::string_view json);

}  // namespace Engine::Packs
