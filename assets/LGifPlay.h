#pragma once
// Plays a GIF (a text asset of GIF bytes) on the raw image of its object: frame
// int(time x speed) modulo the frame count, looping without end. The time is kept modulo the
// animation's length, so it never loses precision, and any speed (negative too) indexes a frame
// inside the list. Decoded frames come from, and go to, the shared cache (DataCacheManager).
#include <memory>
#include <string>

#include "assets/GifDecoder.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/packs/Asset.h"

namespace Game {

class RawImage;

class LGifPlay : public Engine::Component {
 public:
  static constexpr std::string_view kGifFolder = "ui/images/gif/";
  static constexpr std::string_view kDecodeError = "Gif texture get error.";

  float speed = 8;
  FilterMode m_filterMode = FilterMode::Point;
  WrapMode m_wrapMode = WrapMode::Clamp;
  std::shared_ptr<const Engine::Packs::TextAsset> textAsset;

  void PlayGif(std::string strGif);
  void OnStart() override;
  void OnFrame() override;

  const GifFrames& Frames() const { return gifFrames; }
  double ElapsedTime() const { return _mTime; }
  int CurrentIndex() const;

 private:
  Engine::Routine StartPlayWithBytes();
  Engine::Routine StarPlay(std::string strGif);
  std::string TextAssetKey() const;

  Engine::Handle<RawImage> raw;
  GifFrames gifFrames;
  double _mTime = 0;
};

}  // namespace Game
