#include "platform/sdk/AdsManager.h"

#include "engine/Log.h"

namespace GameChannel {

void AdsManager::PauseVolume() {
  if (paused) return;
  if (!music.get || !music.set) {
    Engine::Log::Warning("AdsManager.PauseVolume: no sound service");
    return;
  }
  volume = music.get();
  paused = true;
  music.set(0);
}

void AdsManager::ResumeVolume() {
  if (!paused) return;
  paused = false;
  if (music.set) music.set(volume);
}

void AdsManager::ResetForTests() {
  volume = 0;
  paused = false;
  music = {};
}

}  // namespace GameChannel
