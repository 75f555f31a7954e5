#pragma once
// The base of an AR session manager: it holds the content handed to AR (the display, under a
// "DisplayRoot" that is scaled), the placement anchor, the display scale and the status, and does
// nothing AR-specific (ARSessionManager does). The scene sets the fields before the component is
// created (on an object still inactive, as a scene load does); creation starts the support check.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "platform/scenes/ARDisplay.h"
#include "ui/controls/KScreenEdgeArrowDirection.h"

namespace Pax {

enum class ARStatus : std::int32_t { ARNon = 0, ARStart = 1, ARFindPlane = 2, ARSetModel = 3, ARMoveScaleModel = 4 };

class IARSessionManager : public Engine::Component {
 public:
  static constexpr float MINSCALE = AR::MINSCALE, MAXSCALE = AR::MAXSCALE, DISTANCESCALE = AR::DISTANCESCALE;
  static constexpr float DEFAULTMODELSCALE = 0.3f;
  // The last session manager created.
  static inline Engine::Handle<IARSessionManager> Instance;

  bool isReady = false;
  Engine::Handle<Engine::SceneObject> center;            // the placement marker, or none
  Engine::Handle<Engine::SceneObject> contentTransform;  // holds the anchor and the display root
  Engine::Handle<Engine::SceneObject> planesTransform;   // holds the plane visuals
  Engine::Handle<Engine::SceneObject> arCamera;
  Engine::Handle<KScreenEdgeArrowDirection> screenEdgeArrowDirection;  // the one on this object, unless set
  ARStatus arStatus = ARStatus::ARNon;
  std::function<void(std::int32_t)> onARStatus;
  Engine::Handle<Engine::SceneObject> dispalyParent;
  Engine::Handle<Engine::SceneObject> displayRoot;
  Engine::Handle<Engine::SceneObject> display;
  Engine::Handle<Engine::SceneObject> anchor;
  Engine::Vector3 OldDisplayPositionVector, OldDisplayEulerAnglesVector, OldDisplayScaleVector;
  bool isSupportAR = false;
  bool IsOpenAR = false;
  std::function<void()> showContentCallBack;

  // Sets Instance, finds the edge arrow, clears the support and open flags, starts the support check.
  void OnCreate() override;

  virtual void StartAR() {}
  virtual void EndAR() {}
  virtual void CreateAnchor() {}
  virtual Engine::Routine _CheckARSupport(std::function<void(bool)> callBack);
  virtual Engine::Routine _CheckAROtherSupport(std::function<void(bool)> callBack);
  virtual void SetContent(Engine::SceneObject& go, std::function<void()> cb);
  virtual void SetContent(Engine::SceneObject& go, Engine::Vector3 position, Engine::Vector3 scale,
                          Engine::Vector3 eulerAngles, std::function<void()> cb);
  virtual void DestroyAnchor();
  virtual Engine::SceneObject* GetContent() { return display.Get(); }
  virtual bool IsCameraPermissionGranted() { return false; }

  void OpenAR() { StartAR(); }
  // EndAR, then the status is ARNon in any case.
  void CloseAR();
  void CheckARSupport(std::function<void(bool)> callBack);
  void CheckAROtherSupport(std::function<void(bool)> callBack);
  bool IsSupportAR() const { return isSupportAR; }

  // The scale of the display root (0.05 to 1) and the same as a rate (0 to 1); either setter
  // clamps, derives the other and scales the display root when there is one.
  float DisplayScale() const { return scale_.Scale(); }
  float DisplayScaleRate() const { return scale_.Rate(); }
  void SetDisplayScale(float value);
  void SetDisplayScaleRate(float value);

  // The display goes back under its own parent with its own placement, hidden.
  void RecoverDisplay();

 protected:
  void ApplyScale();
  void Status(ARStatus status) {
    if (onARStatus) onARStatus(static_cast<std::int32_t>(status));
  }
  AR::DisplayScale scale_;
};

}  // namespace Pax
