#pragma once
// The player's graphics settings for a battle: the target frame rate and a resolution level, asked
// from the scripts. Level 2 renders at a quarter of the width and height at once, level 3 at half;
// level 1 measures the real rate from logic frame 30 on (at a target of 60) and halves the
// resolution once if the device keeps 25 frames a second or fewer over the first 3-second period.
// Every fraction is taken of the screen size recorded when the first manager was made, so a later
// battle does not shrink the screen again. Main thread only.
#include <cstdint>
#include <functional>

namespace Game {
class GameData;
}

namespace GameView {

class GameResolutionManager {
 public:
  // The scripts' named functions "ResolutionLV" and "GameFps", installed by the script host;
  // without them the level is 0 (no change) and the rate 60.
  struct Hooks {
    std::function<int()> ResolutionLV;
    std::function<int()> GameFps;
  };
  static Hooks& ScriptHooks();

  static inline int originalWidth = 0;
  static inline int originalHeight = 0;
  static inline bool bOriginal = false;

  GameResolutionManager();

  void Update(const Game::GameData* gameData, std::uint32_t curFrameCount);
  void ChangeViewResolution(int fps);

  float updateInterval = 3;
  float lastInterval = 0;
  int frames = 0;
  bool bStartRecord = false;
  bool bChangeResolution = false;
  int nType = 0;
  int nFps = 60;

 private:
  static void SetFraction(int divisor);
};

}  // namespace GameView
