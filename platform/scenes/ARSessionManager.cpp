/*
 * Runs an AR session from the support check to the placed content. StartAR makes sure the device
 * is ready, switches on tracking and the camera, and from then on OnFrame casts a ray from the
 * screen centre until a tap is accepted. CreateAnchor then fixes the display at the last hit and
 * stops the tracking, after which swipes scale or shift it. isReady and IsOpenAR gate both the
 * frame work and the swipes, and an existing anchor ends the search for a plane. EndAR undoes the
 * placement and leaves isReady as it is, so the next start can skip the check.
 */
#include "platform/scenes/ARSessionManager.h"

#include <string>

#include "app/native/PermissionManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/input/Touch.h"
#include "input/touch/ARUtils.h"

namespace Pax {

using Engine::World::ARSessionState;

namespace {

// Activate switches a whole scene object, while Enable below switches only the component. Both
// ignore an empty handle, so scene references may be left unset.
void Activate(const Engine::Handle<Engine::SceneObject>& object, bool active) {
  if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

template <class T>
void Activate(const Engine::Handle<T>& component, bool active) {
  if (T* c = component.Get()) c->sceneObject().SetActive(active);
}

template <class T>
void Enable(const Engine::Handle<T>& component, bool enabled) {
  if (T* c = component.Get()) c->SetEnabled(enabled);
}

}  // namespace

ARSessionState ARSessionManager::State() const {
  const Engine::World::ARSession* s = session.Get();
  // A missing session reads as None, which the checks below treat as not ready.
  return s ? s->state() : ARSessionState::None;
}

bool ARSessionManager::IsCameraPermissionGranted() { return App::PermissionManager::Instance().CheckCameraEnable(); }

Engine::Routine ARSessionManager::_CheckARSupport(std::function<void(bool)> callBack) {
  isSupportAR = false;
  // Without camera permission the check ends here: isSupportAR stays false and callBack is not
  // called.
  if (!App::PermissionManager::Instance().CheckCameraEnable()) co_return;
  // The session object is active only for the length of the check and is switched off again at the
  // end.
  Activate(session, true);
  if (Engine::World::ARSession* s = session.Get()) {
    auto check = s->CheckAvailability();
    co_await *check;
  }
  // Relies on the declaration order of ARSessionState: everything up to and including Unsupported
  // counts as no support. callBack is only ever told true; a negative result shows in isSupportAR
  // alone.
  if (State() > ARSessionState::Unsupported) {
    isSupportAR = true;
    Activate(m_RaycastManager, true);
    if (callBack) callBack(true);
  } else {
    Engine::Log::Info("Your device does not support AR.");
  }
  Activate(session, false);
  Activate(arCamera, false);
}

Engine::Routine ARSessionManager::_CheckAROtherSupport(std::function<void(bool)> callBack) {
  Engine::Log::Info("_CheckAROtherSupport   " + std::string(Engine::World::ARSessionStateName(State())));
  if (State() == ARSessionState::NeedsInstall) {
    Engine::Log::Info("Your device supports AR, but requires a software update.");
    Engine::Log::Info("Attempting install...");
    if (Engine::World::ARSession* s = session.Get()) {
      auto install = s->Install();
      co_await *install;
    }
  }
  // The state is read again because the install above may have changed it. A state not listed,
  // such as NeedsInstall after an install that did not succeed, leaves isReady untouched and
  // callBack uncalled.
  switch (State()) {
    case ARSessionState::None:
    case ARSessionState::Unsupported:
      isReady = false;
      break;
    case ARSessionState::Ready:
    case ARSessionState::SessionTracking:
      Engine::Log::Info("Your device supports AR!");
      Engine::Log::Info("Starting AR session...");
      isReady = true;
      if (callBack) callBack(true);
      break;
    default:
      break;
  }
}

void ARSessionManager::StartAR() {
  if (IsOpenAR) return;
  if (!isReady) {
    // Comes back into StartAR once the device is ready. _CheckAROtherSupport sets isReady before
    // its callback, so the second pass gets beyond this test instead of asking again.
    CheckAROtherSupport([this](bool ready) {
      if (ready) StartAR();
    });
    return;
  }
  EnableTracking(true);
  Activate(session, true);
  Activate(arCamera, true);
  IsOpenAR = true;
  // Restarts the 0.5 s wait of PlacementDue, so a tap cannot place content on the strength of time
  // from an earlier session.
  time = 0;
  arStatus = ARStatus::ARStart;
  Status(ARStatus::ARStart);
}

void ARSessionManager::EndAR() {
  if (!IsOpenAR) return;
  // After a placement displayRoot is a child of the anchor, so the display is dealt with while the
  // anchor still exists.
  RecoverDisplay();
  DestroyAnchor();
  display = nullptr;
  if (Engine::World::ARSession* s = session.Get()) s->Reset();
  Activate(session, false);
  Activate(arCamera, false);
  IsOpenAR = false;
}

void ARSessionManager::ShowPlanes(bool show) {
  Activate(planesTransform, show);
  // An unset manager stays null through the cast and is skipped. Only trackables known at this
  // moment are switched, which is why OnFrame repeats the call on frames with a hit.
  for (const Engine::World::ARTrackableManager* m :
       {static_cast<const Engine::World::ARTrackableManager*>(m_ARPlaneManager.Get()),
        static_cast<const Engine::World::ARTrackableManager*>(m_ARPointCloudManager.Get())}) {
    if (!m) continue;
    for (Engine::SceneObject* t : m->Trackables()) t->SetActive(show);
  }
}

void ARSessionManager::EnableTracking(bool enable) {
  Enable(m_ARPlaneManager, enable);
  Enable(m_ARPointCloudManager, enable);
  Enable(m_RaycastManager, enable);
}

void ARSessionManager::OnStart() {
  if (auto* mover = sceneObject().GetComponent<Game::ARTouchMove>()) {
    steps_ = mover->onMoveCallback.Subscribe([this](Game::StepInt2 step) { OnMoveStep(step); });
  }
}

void ARSessionManager::OnFrame() {
  if (!isReady || !IsOpenAR || anchor) return;
  // Whether the current touch began on a UI element, remembered for its whole life: the shared
  // query reads false in the frame in which the touch ends (and another component may have asked
  // it first in that frame), which is when the tap is judged.
  if (Game::ARUtils::GetTouchCount() > 0) {
    // Began clears the answer of the previous touch before this one is judged. A touch that starts
    // on a button sets the flag, and it is still set when the finger lifts, so that tap places
    // nothing.
    if (Game::ARUtils::GetTouchPhase() == static_cast<std::int32_t>(Engine::TouchPhase::Began)) touchOnUI_ = false;
    if (Game::ARUtils::IsTouchUI()) touchOnUI_ = true;
  }
  bool hitNow = false;
  if (Engine::World::ARRaycastManager* ray = m_RaycastManager.Get()) {
    const Engine::Screen& screen = runtime().screen();
    // The aim is the screen centre, not the finger: on a 1920 x 1080 screen the ray starts at
    // (960, 540) wherever the tap lands.
    Engine::Vector2 centre{static_cast<float>(screen.Width()) * 0.5f, static_cast<float>(screen.Height()) * 0.5f};
    hitNow = ray->Raycast(centre, s_Hits, Engine::World::TrackableType::PlaneWithinPolygon);
  }
  if (hitNow) {
    // Kept in a member because isHit outlasts the hit: a tap in a later frame without one still
    // places the content at this last pose.
    hit = s_Hits.front();
    if (Engine::SceneObject* marker = center.Get()) {
      ShowPlanes(true);
      marker->SetPosition(hit.pose.position);
      marker->SetRotation(hit.pose.rotation);
    }
  }
  bool touching = Game::ARUtils::GetTouchCount() > 0;
  bool ended = Game::ARUtils::GetTouchPhase() == static_cast<std::int32_t>(Engine::TouchPhase::Ended);
  if (AR::PlacementDue(isHit, time, hitNow, static_cast<float>(runtime().time().DeltaTime()), touching, ended,
                       touchOnUI_)) {
    CreateAnchor();
  }
}

void ARSessionManager::CreateAnchor() {
  isHit = false;
  DestroyAnchor();
  // The anchor is parented and its local values are cleared first; the world pose of the hit is
  // set afterwards and has the last word.
  Engine::SceneObject& a = runtime().CreateObject("Anchor");
  a.SetParent(&sceneObject(), false);
  a.SetLocalPosition({});
  a.SetLocalRotation({});
  a.SetLocalScale(Engine::Vector3::One());
  anchor = a;
  a.SetPosition(hit.pose.position);
  a.SetRotation(hit.pose.rotation);
  if (Engine::SceneObject* root = displayRoot.Get()) root->SetParent(&a);
  if (Engine::SceneObject* holder = contentTransform.Get()) a.SetParent(holder);
  if (Engine::SceneObject* root = displayRoot.Get()) {
    // Local values count from the parent, so they are reset only after displayRoot hangs under the
    // anchor; that puts it exactly on the hit pose.
    root->SetLocalPosition({});
    root->SetLocalScale(Engine::Vector3::One());
    root->SetLocalRotation({});
    root->SetActive(true);
  }
  Activate(display, true);
  SetDisplayScale(hit.distance * DISTANCESCALE);
  ShowPlanes(false);
  // With the content in place the plane search is over; StartAR enables the managers again for the
  // next session.
  EnableTracking(false);
  // Runs when the display is already parented, active and scaled, but before the ARSetModel status
  // is reported.
  if (showContentCallBack) showContentCallBack();
  arStatus = ARStatus::ARSetModel;
  Status(ARStatus::ARSetModel);
}

void ARSessionManager::OnMoveStep(Game::StepInt2 step) {
  if (!isReady || !IsOpenAR) return;
  // One step does one thing, and x wins: a step of (1, 1) only scales. The status below is
  // reported in either case.
  if (step.x != 0) {
    scale_.Step(step.x);
    ApplyScale();
  } else if (step.y != 0) {
    if (Engine::SceneObject* root = displayRoot.Get()) {
      Engine::Vector3 p = root->LocalPosition();
      p.z += scale_.DepthStep(step.y);
      root->SetLocalPosition(p);
    }
  }
  Status(ARStatus::ARMoveScaleModel);
}

}  // namespace Pax
