#pragma once
// The sound service's music volume, for the services below the view that silence the music (the
// ads' stand-by pause): the sound service installs it while it lives; empty otherwise.
#include <functional>

namespace App {

struct MusicVolume {
  std::function<float()> get;      // the music volume setting
  std::function<void(float)> set;  // the music's volume now
};

inline MusicVolume& SoundMusic() {
  static MusicVolume hook;
  return hook;
}

}  // namespace App
