/*
 * Shows decoded GIF frames on a RawImage and keeps them in a cache shared by key. A player gets
 * its frames from its own textAsset at start or from a path given to PlayGif; both look in
 * DataCacheManager first and decode only on a miss. OnFrame then picks a frame from the elapsed
 * time and speed alone, so the file's own delays and loop count play no part. DataCacheManager can
 * also fill the cache ahead of use.
 */
#include "assets/LGifPlay.h"

#include <cmath>

#include "assets/AssetAsyncLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/DataCacheManager.h"
#include "assets/RawImage.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Game {

namespace {

// The frame for a time, for any speed and a list of n > 0 frames.
int IndexAt(double time, double speed, std::size_t n) {
  // Floor, not truncation, so that negative speeds step evenly: time 0.1 at speed -8 gives -0.8,
  // floored to -1, and with 4 frames that wraps to index 3.
  const double at = std::floor(time * speed);
  const double wrapped = std::fmod(at, double(n));
  const double index = wrapped < 0 ? wrapped + double(n) : wrapped;
  return std::clamp(int(index), 0, int(n) - 1);
}

}  // namespace

// Has the form of an asset path, so a textAsset named "wave" shares the entry of
// PlayGif("ui/images/gif/wave.bytes").
std::string LGifPlay::TextAssetKey() const { return std::string(kGifFolder) + textAsset->name() + ".bytes"; }

// The current frames stay on screen until the new ones are ready. _mTime isn't reset; the index is
// taken modulo the new frame count, so it stays in range.
void LGifPlay::PlayGif(std::string strGif) { StartRoutine(StarPlay(std::move(strGif))); }

void LGifPlay::OnStart() {
  // Looked up before the early return, because PlayGif needs the image even without a textAsset.
  raw = sceneObject().GetComponent<RawImage>();
  if (!textAsset) return;
  if (GifFrames cached = DataCacheManager::Instance().Find(TextAssetKey())) {
    gifFrames = std::move(cached);
    // Puts a picture on the image at once instead of waiting for the next frame.
    OnFrame();
  } else {
    StartRoutine(StartPlayWithBytes());
  }
}

// Returns -1 while there are no frames; OnFrame rules that case out before it uses the index.
int LGifPlay::CurrentIndex() const {
  if (!gifFrames || gifFrames->empty()) return -1;
  return IndexAt(_mTime, speed, gifFrames->size());
}

void LGifPlay::OnFrame() {
  RawImage* image = raw.Get();
  // Returns before the clock is advanced, so time doesn't run while frames are still loading.
  if (!image || !gifFrames || gifFrames->empty()) return;
  _mTime += runtime().time().DeltaTime();
  // Kept within one loop of the animation: the index is the same, the precision stays.
  if (std::isfinite(speed) && speed != 0) {
    // For 12 frames at speed 8 the period is 1.5 s: a time of 1.6 becomes 0.1, and both give index
    // 0. The absolute value keeps the period positive for negative speeds.
    const double period = double(gifFrames->size()) / std::fabs(double(speed));
    if (_mTime >= period) _mTime = std::fmod(_mTime, period);
  }
  if (!std::isfinite(_mTime)) _mTime = 0;
  image->texture = (*gifFrames)[std::size_t(CurrentIndex())].texture;
}

Engine::Routine LGifPlay::StartPlayWithBytes() {
  const std::string key = TextAssetKey();
  if (GifFrames cached = DataCacheManager::Instance().Find(key)) {
    gifFrames = std::move(cached);
    co_return;
  }
  GifCallback done = [this, key](GifFrames frames, int, int, int) {
    if (!frames) {
      Engine::Log::Error(kDecodeError);
      return;
    }
    // Add keeps an entry that is already there; this player shows the frames it decoded itself
    // either way.
    DataCacheManager::Instance().Add(key, frames);  // the first decode of a key fills the cache
    gifFrames = frames;
  };
  // Made before the wait: temporaries inside a co_await expression are not destroyed reliably by
  // every compiler this builds with.
  Engine::Routine decode = GetTextureList(std::string(textAsset->bytes()), std::move(done), m_filterMode, m_wrapMode, false);
  co_await std::move(decode);
}

Engine::Routine LGifPlay::StarPlay(std::string strGif) {
  if (GifFrames cached = DataCacheManager::Instance().Find(strGif)) {
    gifFrames = std::move(cached);
    co_return;
  }
  BaseAssetAsyncLoader* loader = AssetBundleManager::Instance().LoadAssetAsync(strGif, Engine::Packs::AssetType::Text);
  if (!loader) co_return;  // the manager reported the unknown path
  co_await *loader;
  // Taken before Dispose, so that text holds its own reference to the asset while the bytes are
  // decoded.
  auto text = std::dynamic_pointer_cast<const Engine::Packs::TextAsset>(loader->asset);
  loader->Dispose();
  if (!text) {
    Engine::Log::Error(kDecodeError);
    co_return;
  }
  GifCallback done = [this, strGif](GifFrames frames, int, int, int) {
    if (!frames) {
      Engine::Log::Error(kDecodeError);
      return;
    }
    DataCacheManager::Instance().Add(strGif, frames);
    gifFrames = frames;
  };
  Engine::Routine decode = GetTextureList(std::string(text->bytes()), std::move(done), m_filterMode, m_wrapMode, false);
  co_await std::move(decode);
}

// ---- the cache ----

GifFrames DataCacheManager::Find(std::string_view key) const {
  auto it = dicGifCache.find(key);
  return it == dicGifCache.end() ? nullptr : it->second;
}

// For a key already present the new frames are dropped and the stored ones returned, so players
// sharing an entry aren't switched to other frames.
GifFrames DataCacheManager::Add(const std::string& key, GifFrames frames) {
  return dicGifCache.try_emplace(key, std::move(frames)).first->second;
}

void DataCacheManager::CacheGifPlay(std::vector<std::string> lsGif) { StartRoutine(StartCacheGifPlay(std::move(lsGif))); }

// Works through the paths one by one, waiting for each load and decode. A path that can't be
// loaded or decoded doesn't stop those after it.
Engine::Routine DataCacheManager::StartCacheGifPlay(std::vector<std::string> lsGif) {
  for (const auto& path : lsGif) {
    Engine::Log::Info("======================:" + path);
    if (dicGifCache.contains(path)) co_return;
    BaseAssetAsyncLoader* loader = AssetBundleManager::Instance().LoadAssetAsync(path, Engine::Packs::AssetType::Text);
    if (!loader) continue;
    co_await *loader;
    auto text = std::dynamic_pointer_cast<const Engine::Packs::TextAsset>(loader->asset);
    loader->Dispose();
    if (!text) {
      Engine::Log::Error(LGifPlay::kDecodeError);
      continue;
    }
    GifCallback done = [this, path](GifFrames frames, int, int, int) {
      if (frames) {
        Add(path, std::move(frames));
      } else {
        Engine::Log::Error(LGifPlay::kDecodeError);
      }
    };
    // The modes are stored in the cached frames, so players that find this entry get Point and
    // Clamp, whatever their own settings.
    Engine::Routine decode = GetTextureList(std::string(text->bytes()), std::move(done), FilterMode::Point, WrapMode::Clamp, false);
    co_await std::move(decode);
  }
}

}  // namespace Game
