#pragma once
// The shared cache of decoded GIFs: package path -> frame list. Entries are added once and kept
// for the app's life; players with the same key share one list and its textures.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "assets/GifDecoder.h"
#include "engine/SceneSingleton.h"

namespace Game {

class DataCacheManager final : public Engine::SceneSingleton<DataCacheManager> {
 public:
  std::map<std::string, GifFrames, std::less<>> dicGifCache;

  // Decodes the GIFs at these package paths into the cache, in order; stops at the first path
  // already cached.
  void CacheGifPlay(std::vector<std::string> lsGif);
  GifFrames Find(std::string_view key) const;
  // Adds when the key is not cached yet; the cached list either way.
  GifFrames Add(const std::string& key, GifFrames frames);

 private:
  Engine::Routine StartCacheGifPlay(std::vector<std::string> lsGif);
};

}  // namespace Game
