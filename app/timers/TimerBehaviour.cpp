/*
 * Gathers frame time in timeActive and takes one off m_seconds whenever more than 1000 ms have
 * built up, until none are left and m_callback runs.
 */
#include "app/timers/TimerBehaviour.h"

#include "app/format/Format.h"
#include "engine/Runtime.h"

namespace Util {

void TimerBehaviour::StartTimer(std::uint32_t seconds, std::function<void(std::uint32_t)> onTimer,
                                std::function<void()> callback) {
  m_seconds = seconds;
  m_onTimer = std::move(onTimer);
  m_callback = std::move(callback);
  timeActive = 0;
  if (seconds == 0) {
    timerIsActive = false;
    if (m_callback) m_callback();
    return;
  }
  timerIsActive = true;
}

void TimerBehaviour::StartTimer() {
  timerIsActive = true;
  timeActive = 0;
}

void TimerBehaviour::StopTimer() {
  timerIsActive = false;
  timeActive = 0;
}

std::string TimerBehaviour::GetCurrentTimeString() const { return App::FormatNumber(timeActive, "00.00"); }

void TimerBehaviour::OnFrame() {
  if (!timerIsActive) return;
  timeActive += static_cast<float>(runtime().time().DeltaTime() * 1000.0);
  if (timeActive <= 1000) return;
  // The excess is dropped, not carried over: with 16 ms frames a second lasts 63 frames, 1008 ms.
  // A single 3000 ms frame still takes off one second.
  timeActive = 0;
  if (m_seconds > 0) --m_seconds;
  if (m_seconds == 0) {
    // Cleared before the callback, so that a restart through StartTimer() from inside it stays in
    // force.
    timerIsActive = false;
    if (m_callback) m_callback();
  } else if (m_onTimer) {
    m_onTimer(m_seconds);
  }
}

TimerBehaviour& TimerManager::GetTimer(Engine::SceneObject& target) {
  if (TimerBehaviour* timer = target.GetComponent<TimerBehaviour>()) return *timer;
  return target.AddComponent<TimerBehaviour>();
}

}  // namespace Util
