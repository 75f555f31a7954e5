#pragma once
// The working AR session manager, on the AR service (engine/world: the session, the plane and
// point-cloud trackers and the raycaster, set in the scene). It checks that the device supports AR
// (with camera permission), opens and closes the session, shows a marker where the ray from the
// screen centre meets a plane, places the content there on a tap, and turns swipe steps of an
// ARTouchMove on its object into scaling and moving the content nearer or farther.
#include <vector>

#include "engine/Subscription.h"
#include "engine/world/ARSession.h"
#include "engine/world/ARTracking.h"
#include "input/touch/ARTouchMove.h"
#include "platform/scenes/IARSessionManager.h"

namespace Pax {

class ARSessionManager : public IARSessionManager {
 public:
  Engine::Handle<Engine::World::ARSession> session;
  Engine::Handle<Engine::World::ARRaycastManager> m_RaycastManager;
  Engine::Handle<Engine::World::ARPlaneManager> m_ARPlaneManager;
  Engine::Handle<Engine::World::ARPointCloudManager> m_ARPointCloudManager;
  bool isHit = false;  // a plane has been hit since the last placement
  static inline std::vector<Engine::World::ARRaycastHit> s_Hits;
  Engine::World::ARRaycastHit hit;  // the first hit of the last raycast that found one
  float time = 0;                   // seconds counted since the session opened

  void StartAR() override;
  void EndAR() override;
  void CreateAnchor() override;
  Engine::Routine _CheckARSupport(std::function<void(bool)> callBack) override;
  Engine::Routine _CheckAROtherSupport(std::function<void(bool)> callBack) override;
  // Whether the app may use the camera (the platform's permission answer).
  bool IsCameraPermissionGranted() override;

  void OnStart() override;
  void OnFrame() override;

  void ShowPlanes(bool show);
  void EnableTracking(bool enable);
  // One swipe step of the touch mover.
  void OnMoveStep(Game::StepInt2 step);

 private:
  Engine::World::ARSessionState State() const;
  Engine::Subscription steps_;
  bool touchOnUI_ = false;
};

}  // namespace Pax
