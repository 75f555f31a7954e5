#pragma once
// Rewarded ads: this build carries no ad SDK, so the answers are fixed (no SDK, no ad ready, and
// ShowAd never calls its finish callback: a caller that waits for it waits for ever).
//
// The working part silences the music around an ad and restores it, through the sound service's
// music volume, reached by the hook that the sound service installs (App::SoundMusic). PauseVolume keeps
// the music volume setting and mutes; ResumeVolume restores the kept setting. They pair: a second
// PauseVolume while paused, and a ResumeVolume without a PauseVolume, are ignored, so the music is
// never left silent by an unpaired call. The setter is the sound service's live volume: what it
// stores as the player's setting is its own concern (it must keep the setting, not the mute).
#include <functional>

#include "app/SoundHooks.h"

namespace GameChannel {

class AdsManager {
 public:
  using MusicVolume = App::MusicVolume;
  static inline MusicVolume& music = App::SoundMusic();

  static bool HasSDK() { return false; }
  static bool IsInit() { return true; }
  static void InitAd() {}
  static void ShowAd(const char* /*strPlacementName*/, const std::function<void()>& /*handleFinished*/) {}
  static bool IsReady(const char* /*strPlacementName*/) { return false; }

  static void PauseVolume();
  static void ResumeVolume();
  static bool Paused() { return paused; }
  static float Volume() { return volume; }
  static void ResetForTests();

 private:
  static inline float volume = 0;
  static inline bool paused = false;
};

}  // namespace GameChannel
