#pragma once
// A countdown in whole seconds on a scene object: onTimer(seconds left) each second, then callback.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace Util {

class TimerBehaviour : public Engine::Component {
 public:
  // With 0 seconds the callback runs at once and the timer stays inactive.
  void StartTimer(std::uint32_t seconds, std::function<void(std::uint32_t)> onTimer, std::function<void()> callback);
  void StartTimer();  // restart: active, the current second's count at 0, the seconds left kept
  void StopTimer();
  std::uint32_t GetSeconds() const { return m_seconds; }
  float GetCurrentTime() const { return timeActive; }  // milliseconds counted in the current second
  std::string GetCurrentTimeString() const;             // that count as "00.00"
  bool IsTimerRunning() const { return timerIsActive; }

  void OnFrame() override;
  void OnDisable() override { StopTimer(); }

  std::uint32_t m_seconds = 0;
  std::function<void(std::uint32_t)> m_onTimer;
  std::function<void()> m_callback;
  bool timerIsActive = false;
  float timeActive = 0;
};

class TimerManager {
 public:
  static TimerBehaviour& GetTimer(Engine::SceneObject& target);
};

}  // namespace Util
