/*
 * Keeps one frame-rate component alive across scene loads and turns frame lengths into a label
 * text. OnFrame feeds the runtime's clock into Step, which sums rates until one countdown ends and
 * stores their mean in fps; a second, separate countdown decides when fps is written to the label.
 */
#include "ui/screen/LFPSView.h"

#include <charconv>

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Pax {

LFPSView& LFPSView::Show() {
  if (LFPSView* view = _instance.Get()) return *view;
  Engine::Runtime& runtime = Engine::Runtime::Current();
  Engine::SceneObject& object = runtime.CreateObject("LFPSView");
  runtime.KeepAcrossLoads(object);
  LFPSView& view = object.AddComponent<LFPSView>();
  _instance = view;
  return view;
}

void LFPSView::SetCount(int nEloScore, int nOperateScore) {
  // Added in 64 bits, since two large int scores could overflow an int.
  long long total = static_cast<long long>(nEloScore) + nOperateScore;
  sScore = " 总分:" + std::to_string(total) + " 积分:" + std::to_string(nEloScore) + " 操作分:" +
           std::to_string(nOperateScore);
}

void LFPSView::OnFrame() {
  const Engine::Time& time = runtime().time();
  Step(static_cast<float>(time.UnscaledDeltaTime()), static_cast<float>(time.TimeScale()));
}

void LFPSView::Step(float frameTime, float timeScale) {
  if (frameTime > 0) {
    timeleft -= frameTime;
    // At time scale 0.5 a frame of 1/60 second counts as 30.
    accum += timeScale / frameTime;
    frames += 1;
    if (timeleft <= 0) {
      double mean = static_cast<double>(accum) / frames;
      // Truncates, so 59.9 becomes 59; the bound keeps the cast within range.
      fps = mean < 1e9 ? static_cast<float>(static_cast<long long>(mean)) : 1e9f;  // a few sub-nanosecond frames
      timeleft = updateInterval;
      accum = 0;
      frames = 0;
    }
  }
  Engine::UI::Text* label = textFps.Get();
  if (!label) return;
  // Starts at 0, so the first step with a label writes at once.
  timeleftUIFPS -= frameTime;
  if (timeleftUIFPS > 0) return;
  timeleftUIFPS = updateInterval;
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(fps));
  label_.assign("fps:");
  label_.append(digits, ec == std::errc() ? end : digits);
  if (label_ != label->text()) label->SetText(label_);
}

}  // namespace Pax
