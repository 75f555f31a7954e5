/*
 * Converts pack textures and sprites into the UI's own types and returns the same converted object
 * for as long as its source lives, so elements showing one picture share it. Two tables, one for
 * textures and one for sprites, hold the conversions by source address. Converting a sprite goes
 * through the texture table too, so sprites cut from one texture share its conversion. WholeSprite
 * uses no table and makes a new sprite on each call.
 */
#include "ui/rich/RichSprites.h"

#include <map>

#include "assets/AssetBundleManager.h"

namespace Pax {
namespace {

template <class From, class To>
struct Converted {
  // Weak, so the table does not keep sources alive. The converted object is held strongly and
  // stays until its entry is swept or replaced.
  std::weak_ptr<const From> source;
  std::shared_ptr<const To> made;
};

// Converted assets by source; entries whose source died are swept when the table doubles.
template <class From, class To>
class Table {
 public:
  template <class Make>
  std::shared_ptr<const To> Get(const std::shared_ptr<const From>& from, Make make) {
    auto it = map_.find(from.get());
    // The address alone proves nothing, as a new asset may be allocated where a dead one was. The
    // entry counts only if its source is still alive and is this very object; otherwise it is
    // overwritten below.
    if (it != map_.end() && it->second.source.lock() == from) return it->second.made;
    auto made = make(*from);
    map_[from.get()] = {from, made};
    if (map_.size() >= sweepAt_) {
      std::erase_if(map_, [](const auto& e) { return e.second.source.expired(); });
      // With 50 survivors the next sweep comes at 100 entries, with 10 at the minimum of 64, so
      // sweeps stay rare compared with insertions.
      sweepAt_ = std::max<std::size_t>(64, map_.size() * 2);
    }
    return made;
  }

 private:
  std::map<const From*, Converted<From, To>> map_;
  std::size_t sweepAt_ = 64;
};

Table<Engine::Packs::Texture2D, Engine::UI::Texture>& Textures() {
  // Created on first use and shared by all callers.
  static Table<Engine::Packs::Texture2D, Engine::UI::Texture> t;
  return t;
}
Table<Engine::Packs::Sprite, Engine::UI::Sprite>& Sprites() {
  static Table<Engine::Packs::Sprite, Engine::UI::Sprite> t;
  return t;
}

}  // namespace

std::shared_ptr<const Engine::UI::Texture> UiTexture(const std::shared_ptr<const Engine::Packs::Texture2D>& texture) {
  if (!texture) return nullptr;
  return Textures().Get(texture, [](const Engine::Packs::Texture2D& t) {
    auto made = std::make_shared<Engine::UI::Texture>();
    made->name = t.name();
    made->width = t.width();
    made->height = t.height();
    made->pixels = t.pixels();
    return made;
  });
}

std::shared_ptr<const Engine::UI::Sprite> UiSprite(const std::shared_ptr<const Engine::Packs::Sprite>& sprite) {
  if (!sprite) return nullptr;
  return Sprites().Get(sprite, [](const Engine::Packs::Sprite& s) {
    auto made = std::make_shared<Engine::UI::Sprite>();
    made->name = s.name();
    // Runs inside the sprite table's Get but touches the texture table, so the two lookups do not
    // disturb each other.
    made->texture = UiTexture(s.texture());
    made->rect = {static_cast<float>(s.rect().x), static_cast<float>(s.rect().y), static_cast<float>(s.rect().width),
                  static_cast<float>(s.rect().height)};
    return made;
  });
}

// Without a texture the result is still a sprite, with its default name and rectangle, not null.
std::shared_ptr<const Engine::UI::Sprite> WholeSprite(std::shared_ptr<const Engine::UI::Texture> texture) {
  auto made = std::make_shared<Engine::UI::Sprite>();
  if (texture) {
    made->name = texture->name;
    made->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  }
  made->texture = std::move(texture);
  made->pivot = {0.5f, 0.5f};
  return made;
}

std::shared_ptr<const Engine::UI::Sprite> LoadRichSprite(std::string_view path) {
  // An empty path is answered here without asking the manager. An asset that is no sprite fails
  // the cast below and gives null as well.
  if (path.empty()) return nullptr;
  auto asset = Game::AssetBundleManager::Instance().LoadAsset(path, Engine::Packs::AssetType::Sprite);
  return UiSprite(std::dynamic_pointer_cast<const Engine::Packs::Sprite>(asset));
}

}  // namespace Pax
