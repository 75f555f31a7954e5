#pragma once
// A drag stick outside the battle: the scene's own drag handling moves the knob (pot); each drag
// callback clamps it to the radius (half the background's width) and reads its offset, with parts
// between -1 and 1 taken as 0. From begin-drag to end-drag every frame moves `player` in its own
// axes by the offset's direction x frame time x moveSpeed and raises the move handlers. The offset
// stays after a drag ends. `mIns` is the last stick made, cleared when that stick goes.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "input/touch/UIDelegate.h"

namespace Game {

struct JoyStickArgs {
  Engine::Vector3 dir;  // of length 1, or zero
};

class JoyStick : public Engine::Component,
                 public Engine::UI::IBeginDragHandler,
                 public Engine::UI::IDragHandler,
                 public Engine::UI::IEndDragHandler {
 public:
  using JoyStickHandler = UIDelegate<JoyStick&, const JoyStickArgs&>;

  JoyStickHandler moveHandler, beginHandler, endHandler;
  Engine::Handle<Engine::UI::RectTransform> viewPivot, pot;
  Engine::Handle<Engine::SceneObject> player;
  std::int32_t moveSpeed = 0;
  float radius = 0;
  Engine::Vector3 offset;
  bool hasMoving = false;

  JoyStick() = default;
  // A copy keeps the settings; handlers and the drag state are its own.
  JoyStick(const JoyStick& other)
      : Component(other), viewPivot(other.viewPivot), pot(other.pot), player(other.player), moveSpeed(other.moveSpeed) {}

  static JoyStick* Inst();

  void setPlayerAndSpeed(Engine::SceneObject* role, int nSpeed);
  void RigisterJoyStickBeginHandler(JoyStickHandler::Handler h) { beginHandler.Add(std::move(h)); }
  void RigisterJoyStickHandler(JoyStickHandler::Handler begin, JoyStickHandler::Handler move, JoyStickHandler::Handler end);
  void UnRigisterJoyStickHandler(const JoyStickHandler::Handler& begin, const JoyStickHandler::Handler& move,
                                 const JoyStickHandler::Handler& end);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnBeginDrag(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;

 private:
  JoyStickArgs Args() const;
};

}  // namespace Game
