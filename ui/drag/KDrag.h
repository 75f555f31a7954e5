#pragma once
// An item that is picked up, dragged as an icon on a top layer of its canvas and dropped on another
// item with the same matching key; an accepted drop may swap the two. Items in a scroll view stay
// scrollable: a directional item only picks up when the finger moves its way or rests a moment,
// and every pointer event is also passed on to the first other object under the pointer.
//
// Release over a target runs: pointer up on the source (icon hidden, opacity back), drop on the
// target (the source still counts as picked up), end drag on the source, which clears the pick-up
// so a drag that found no taker leaves nothing behind. An item that cannot be dragged passes its
// drag movements on too, so the list behind it scrolls.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Subscription.h"
#include "engine/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

enum class KDragDirectionType : int { All = 0, Horizontal = 1, Vertical = 2 };

class KDrag : public Engine::Component,
              public Engine::UI::IPointerDownHandler,
              public Engine::UI::IPointerUpHandler,
              public Engine::UI::IBeginDragHandler,
              public Engine::UI::IDragHandler,
              public Engine::UI::IEndDragHandler,
              public Engine::UI::IDropHandler {
 public:
  using GameObject = Engine::Handle<Engine::SceneObject>;

  std::string strData;
  bool isNewDrag = false;
  bool isCanDrag = true;
  bool isCanBeDrop = true;
  bool isExchangePos = false;
  std::string matching;
  float scale = 1.2f;
  float dragingAlpha = 0.5f;
  GameObject dragingObject;
  Engine::Event<Engine::SceneObject*, Engine::SceneObject*> onExchange;  // target, source
  Engine::Event<Engine::SceneObject*> onDragEnd;                        // the other item
  Engine::Event<Engine::SceneObject*> onDragStart;                      // the drag icon
  Engine::Event<Engine::SceneObject*> onPointUp;                        // this item
  KDragDirectionType directionType = KDragDirectionType::All;
  bool isDrag = false;
  bool isClickDrag = false;
  GameObject drag_icon;
  std::optional<Engine::RoutineHandle> pickupRoutine;
  GameObject dragParent;
  Engine::Handle<Engine::UI::RectTransform> drag_icon_rect;
  Engine::Handle<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Handle<Engine::UI::Canvas> canvasTrans;
  Engine::Vector3 vecStart;
  float triggerDragDuration = 0.1f;
  float curTriggerDragDuration = 0.1f;
  std::optional<Engine::WaitSeconds> wait;

  KDrag() = default;
  // A copy (the drag icon is one) takes the settings, never the listeners or the drag state.
  KDrag(const KDrag& other);

  void OnStart() override;
  void OnDestroy() override;

  void OnPointerDown(Engine::UI::PointerEventData& data) override;
  void OnPointerUp(Engine::UI::PointerEventData& data) override;
  void OnBeginDrag(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;
  void OnDrop(Engine::UI::PointerEventData& data) override;

  // Listeners the scripts add; RemoveAllListeners cancels them (template listeners stay).
  void AddListener(Engine::Subscription subscription) { runtimeListeners_.push_back(std::move(subscription)); }
  void RemoveAllListeners() { runtimeListeners_.clear(); }

 private:
  void FindParts();
  Engine::Routine PickupWait(std::uint64_t pickup);
  void StopPickupWait();
  void BeginDrag(Engine::UI::PointerEventData& data);
  void MoveIcon(const Engine::UI::PointerEventData& data);
  void FinishIconDrag();
  template <class Handler, class Param>
  void PassEvent(Engine::UI::PointerEventData& data, void (Handler::*call)(Param&));

  std::vector<Engine::Subscription> runtimeListeners_;
  Engine::UI::PointerEventData pressData_;  // the press a directional pick-up waits on
  bool passing_ = false;  // one pass at a time: a passed event never comes back round
  std::vector<Engine::UI::RaycastResult> hits_;
  std::uint64_t pickups_ = 0, waiting_ = 0;  // the press whose pick-up wait is running
};

// Makes every child of its object a drag item sharing its matching key.
class KDragGroup : public Engine::Component {
 public:
  std::string matching;
  explicit KDragGroup(std::string key = {});
  void OnCreate() override;
};

}  // namespace Pax
