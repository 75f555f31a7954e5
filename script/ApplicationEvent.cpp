/*
 * Passes application events on in a fixed order, the named script function first and the C++
 * subscribers second.
 */
#include "script/ApplicationEvent.h"

#include "app/QVNativeCallLua.h"

namespace Script {

namespace {
App::QVNativeCallLua& Calls() { return App::QVNativeCallLua::instance(); }
}  // namespace

void ApplicationEvent::OnFocus(bool focused) {
  if (Calls().isInit) Calls().OnApplicationFocus(focused);
  onApplicationFocusEvent.Raise(focused);
}

void ApplicationEvent::OnPause(bool paused) {
  if (Calls().isInit) Calls().OnApplicationPause(paused);
  onApplicationPauseEvent.Raise(paused);
}

void ApplicationEvent::OnQuit() {
  if (Calls().isInit) Calls().OnApplicationQuit();
  onApplicationQuitEvent.Raise();
}

void ApplicationEvent::OnFrame() {
  // The key is queried even while isInit is false, so a press during that time is dropped and not
  // posted later.
  if (backKeyDown && backKeyDown() && Calls().isInit) Calls().PostEvent("ANDROID_BACK_CLICK", "ANDROID_BACK_CLICK");
}

}  // namespace Script
