/*
 * Content is borrowed from the scene and given back: SetContent records its parent and local
 * placement and hangs it under the display root, and RecoverDisplay puts both back. The AR scale
 * is written to the root, so the content's own scale stays separate from it. The support checks
 * run as routines that a derived class overrides.
 */
#include "platform/scenes/IARSessionManager.h"

#include "engine/Runtime.h"

namespace Pax {

void IARSessionManager::OnCreate() {
  Instance = *this;
  if (!screenEdgeArrowDirection) screenEdgeArrowDirection = sceneObject().GetComponent<KScreenEdgeArrowDirection>();
  isSupportAR = false;
  IsOpenAR = false;
  // The callback is empty here, so an override must test it before calling it.
  StartRoutine(_CheckARSupport({}));
}

// The base checks end without calling the callback, so a caller waiting for an answer needs an
// override.
Engine::Routine IARSessionManager::_CheckARSupport(std::function<void(bool)>) { co_return; }
Engine::Routine IARSessionManager::_CheckAROtherSupport(std::function<void(bool)>) { co_return; }

void IARSessionManager::CloseAR() {
  EndAR();
  arStatus = ARStatus::ARNon;
}

void IARSessionManager::CheckARSupport(std::function<void(bool)> callBack) {
  StartRoutine(_CheckARSupport(std::move(callBack)));
}

void IARSessionManager::CheckAROtherSupport(std::function<void(bool)> callBack) {
  StartRoutine(_CheckAROtherSupport(std::move(callBack)));
}

// Without a root the new value is only kept in scale_.
void IARSessionManager::ApplyScale() {
  if (Engine::SceneObject* root = displayRoot.Get()) {
    float s = scale_.Scale();
    root->SetLocalScale({s, s, s});
  }
}

void IARSessionManager::SetDisplayScale(float value) {
  scale_.SetScale(value);
  ApplyScale();
}

void IARSessionManager::SetDisplayScaleRate(float value) {
  scale_.SetRate(value);
  ApplyScale();
}

void IARSessionManager::SetContent(Engine::SceneObject& go, std::function<void()> cb) {
  SetContent(go, {}, Engine::Vector3::One(), {}, std::move(cb));
}

void IARSessionManager::SetContent(Engine::SceneObject& go, Engine::Vector3 position, Engine::Vector3 scale,
                                   Engine::Vector3 eulerAngles, std::function<void()> cb) {
  // The old placement must be read before the reparenting and the setters below overwrite it.
  // There is room for one saved placement, so call RecoverDisplay before handing over other
  // content.
  OldDisplayPositionVector = go.LocalPosition();
  OldDisplayEulerAnglesVector = go.LocalRotation().EulerAngles();
  OldDisplayScaleVector = go.LocalScale();
  display = go;
  go.SetActive(false);
  dispalyParent = go.Parent();
  showContentCallBack = std::move(cb);
  // The root is made once and reused by later calls.
  if (!displayRoot) {
    Engine::SceneObject& root = runtime().CreateObject("DisplayRoot");
    if (Engine::SceneObject* holder = contentTransform.Get()) root.SetParent(holder, false);
    displayRoot = root;
  }
  displayRoot->SetActive(false);
  go.SetParent(displayRoot.Get(), false);
  go.SetLocalRotation(Engine::Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z));
  go.SetLocalScale(scale);
  go.SetLocalPosition(position);
}

void IARSessionManager::DestroyAnchor() {
  Engine::SceneObject* a = anchor.Get();
  if (!a) return;
  // The root may hang under the anchor, so it is moved out first; otherwise it would go with the
  // anchor, and the content with it.
  if (Engine::SceneObject* root = displayRoot.Get()) root->SetParent(contentTransform.Get());
  runtime().Destroy(*a);
  anchor = nullptr;
}

void IARSessionManager::RecoverDisplay() {
  Engine::SceneObject* d = display.Get();
  if (!d) return;
  if (Engine::SceneObject* root = displayRoot.Get()) root->SetParent(contentTransform.Get());
  // The parent is restored before the saved values, because they are local to it. `display` stays
  // set, so GetContent still returns the object afterwards.
  d->SetParent(dispalyParent.Get(), false);
  d->SetLocalPosition(OldDisplayPositionVector);
  const Engine::Vector3& e = OldDisplayEulerAnglesVector;
  d->SetLocalRotation(Engine::Quaternion::Euler(e.x, e.y, e.z));
  d->SetLocalScale(OldDisplayScaleVector);
  d->SetActive(false);
}

}  // namespace Pax
