/*
 * Mutes the music through the shared AudioController; a second pause before a resume would save 0.
 */
#include "view/AdsManager.h"

#include "view/AudioController.h"

namespace Game {

void AdsManager::PauseVolume() {
  AudioController& audio = AudioController::Instance();
  volume = audio.GetMusicVolume();
  audio.SetMusicVolume(0);
}

void AdsManager::ResumeVolume() { AudioController::Instance().SetMusicVolume(volume); }

}  // namespace Game
