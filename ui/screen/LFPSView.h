#pragma once
// The frame-rate overlay: the mean of per-frame rates (time scale / unscaled frame time) over each
// half second, written as "fps:{0}" into a label at most every half second. One overlay for the
// app, made by Show() and kept across scene loads. A frame of zero length is left out of the mean.
// Nothing is allocated per frame but the label's text when it changes.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"

namespace Pax {

class LFPSView : public Engine::Component {
 public:
  static inline Engine::Handle<LFPSView> _instance;
  std::string strTest;
  std::string sScore;
  float updateInterval = 0.5f;
  float accum = 0;
  float frames = 0;
  float timeleft = 0;
  float fps = 0;
  Engine::Handle<Engine::UI::Text> textFps;
  float timeleftUIFPS = 0;

  static LFPSView& Show();
  void SetFpsTextComponent(Engine::UI::Text* label) { textFps = label ? Engine::Handle<Engine::UI::Text>(*label) : nullptr; }
  void SetCount(int nEloScore, int nOperateScore);
  void ResetUserData(std::string strInfo) { strTest = std::move(strInfo); }

  void OnStart() override { timeleft = updateInterval; }
  void OnFrame() override;
  // One frame of `frameTime` unscaled seconds at `timeScale`.
  void Step(float frameTime, float timeScale);

 private:
  std::string label_;
};

// An empty marker that templates may carry.
class FPS : public Engine::Component {};

}  // namespace Pax
