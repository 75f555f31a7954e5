/*
 * Applies the frame rate and resolution level at construction, then measures the real rate through
 * Update when level 1 asks for it. The original size is static and shared by later managers; the
 * measuring state belongs to each one.
 */
#include "view/GameResolutionManager.h"

#include "engine/Runtime.h"

namespace GameView {

GameResolutionManager::Hooks& GameResolutionManager::ScriptHooks() {
  static Hooks hooks;
  return hooks;
}

GameResolutionManager::GameResolutionManager() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  updateInterval = 3;
  if (!bOriginal) {
    originalWidth = runtime.screen().Width();
    originalHeight = runtime.screen().Height();
    bOriginal = true;
  }
  const Hooks& hooks = ScriptHooks();
  nType = hooks.ResolutionLV ? hooks.ResolutionLV() : 0;
  nFps = hooks.GameFps ? hooks.GameFps() : 60;
  runtime.time().SetTargetFrameRate(nFps);
  if (nType == 2) SetFraction(4);
  if (nType == 3) SetFraction(2);
}

void GameResolutionManager::SetFraction(int divisor) {
  Engine::Screen& screen = Engine::Runtime::Current().screen();
  const Engine::Resolution current = screen.CurrentResolution();
  screen.SetResolution(originalWidth / divisor, originalHeight / divisor, screen.FullScreen(), current.refreshRate);
}

void GameResolutionManager::Update(const Game::GameData*, std::uint32_t curFrameCount) {
  if (nFps == 60 && curFrameCount >= 30 && nType == 1) bStartRecord = true;
  if (!bStartRecord) return;
  ++frames;
  const float now = static_cast<float>(Engine::Runtime::Current().time().RealTimeSinceStart());
  // The first measured call only starts the clock; the rate comes from a later call, once
  // updateInterval has passed.
  if (lastInterval <= 0) {
    lastInterval = now;
  } else if (now > lastInterval + updateInterval) {
    // The cast drops the fraction: 78 frames in 3.01 seconds is 25.9, becomes 25 and so halves the
    // resolution.
    const int rate = static_cast<int>(static_cast<float>(frames) / (now - lastInterval));
    frames = 0;
    lastInterval = now;
    ChangeViewResolution(rate);
  }
}

void GameResolutionManager::ChangeViewResolution(int fps) {
  if (bChangeResolution) return;
  if (fps <= 25) SetFraction(2);
  // Set whatever the rate was, so only the first measurement can change the resolution.
  bChangeResolution = true;
}

}  // namespace GameView
