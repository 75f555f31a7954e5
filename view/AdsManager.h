#pragma once
// The music helpers of the ads stand-by surface: silence the music before an ad and give it back
// after. The rest of the ads surface (no ads SDK in this build) belongs to the platform services.
namespace Game {

class AdsManager {
 public:
  static inline float volume = 0;  // the music volume saved by PauseVolume
  // Saves the music source's current volume, then sets the music volume to 0.
  static void PauseVolume();
  // Sets the music volume to the saved one.
  static void ResumeVolume();
};

}  // namespace Game
