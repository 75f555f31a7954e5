/*
 * Gives scripts one entry point to whichever AR session manager is currently set. Each call
 * fetches the pointer from the handle again and forwards to it, so a replaced or vanished manager
 * is noticed at the next call. No AR state is kept here beyond the two handles.
 */
#include "platform/scenes/ARManager.h"

namespace Pax {

// Static, so it can be asked before any ARManager exists; it needs both the instance and its
// session manager to answer true.
bool ARManager::IsSupportAR() {
  ARManager* m = Instance.Get();
  IARSessionManager* s = m ? m->arSessionManager.Get() : nullptr;
  return s && s->IsSupportAR();
}

bool ARManager::IsCameraPermissionGranted() const {
  IARSessionManager* s = arSessionManager.Get();
  return s && s->IsCameraPermissionGranted();
}

bool ARManager::IsOpenAR() const {
  IARSessionManager* s = arSessionManager.Get();
  return s && s->IsOpenAR;
}

void ARManager::OpenAR() {
  if (IARSessionManager* s = arSessionManager.Get()) s->OpenAR();
}

void ARManager::CloseAR() {
  if (IARSessionManager* s = arSessionManager.Get()) s->CloseAR();
}

void ARManager::CheckARSupport(std::function<void(bool)> callBack) {
  // Without a session manager the callback is dropped and never called, so a caller must not wait
  // for it as its only signal.
  if (IARSessionManager* s = arSessionManager.Get()) s->CheckARSupport(std::move(callBack));
}

void ARManager::CheckAROtherSupport(std::function<void(bool)> callBack) {
  if (IARSessionManager* s = arSessionManager.Get()) s->CheckAROtherSupport(std::move(callBack));
}

float ARManager::DisplayScale() const {
  IARSessionManager* s = arSessionManager.Get();
  // The neutral answer is 1, so a caller that multiplies by it changes nothing.
  return s ? s->DisplayScale() : 1.0f;
}

void ARManager::SetDisplayScale(float value) {
  if (IARSessionManager* s = arSessionManager.Get()) s->SetDisplayScale(value);
}

float ARManager::DisplayScaleRate() const {
  IARSessionManager* s = arSessionManager.Get();
  return s ? s->DisplayScaleRate() : 1.0f;
}

void ARManager::SetDisplayScaleRate(float value) {
  if (IARSessionManager* s = arSessionManager.Get()) s->SetDisplayScaleRate(value);
}

void ARManager::SetOnARStatus(std::function<void(std::int32_t)> callBack) {
  // Replaces the previous listener. It is stored in the session manager, so it has to be set again
  // after that manager is exchanged, and one set while there is none is lost.
  if (IARSessionManager* s = arSessionManager.Get()) s->onARStatus = std::move(callBack);
}

Engine::SceneObject* ARManager::Anchor() const {
  IARSessionManager* s = arSessionManager.Get();
  // Null has two meanings here: no session manager, or a manager that has no anchor at present.
  return s ? s->anchor.Get() : nullptr;
}

void ARManager::SetContent(Engine::SceneObject& go, std::function<void()> cb) {
  // As with the support checks, cb is discarded uncalled when there is no session manager.
  if (IARSessionManager* s = arSessionManager.Get()) s->SetContent(go, std::move(cb));
}

void ARManager::SetContent(Engine::SceneObject& go, Engine::Vector3 position, Engine::Vector3 scale,
                           Engine::Vector3 eulerAngles, std::function<void()> cb) {
  if (IARSessionManager* s = arSessionManager.Get()) s->SetContent(go, position, scale, eulerAngles, std::move(cb));
}

Engine::SceneObject* ARManager::GetContent() const {
  IARSessionManager* s = arSessionManager.Get();
  return s ? s->GetContent() : nullptr;
}

}  // namespace Pax
