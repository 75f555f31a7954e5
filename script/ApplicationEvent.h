#pragma once
// Forwards the app's focus, pause and quit to the scripts' named functions (once they may be
// called, QVNativeCallLua::isInit) and raises them as events for other code; turns the back key
// into the script event "ANDROID_BACK_CLICK". The app's scene data places it; nothing in the core
// creates it.
//
// The engine stand-in has no analytics or performance-reporting services to switch off, and the
// key query is a hook (backKeyDown: whether the back key, Escape, went down this frame) that the
// input module installs.
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Script {

class ApplicationEvent : public Engine::Component {
 public:
  static inline ApplicationEvent* Instance = nullptr;
  static inline std::function<bool()> backKeyDown;

  Engine::Event<bool> onApplicationFocusEvent;
  Engine::Event<bool> onApplicationPauseEvent;
  Engine::Event<> onApplicationQuitEvent;

  void OnCreate() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void OnFocus(bool focused) override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void OnFrame() override;
};

}  // namespace Script
