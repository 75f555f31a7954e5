/*
 * Tracks one button's state through handlers on its object's listener. OnStart adds them,
 * OnDestroy removes them, and UpdateFrame ages the state between touches.
 */
#include "input/touch/GameBtnClick.h"

#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyState.h"

namespace Game {

void GameBtnClick::OnCreate() { keyState = KeyState::Uped; }

void GameBtnClick::OnStart() {
  EventTriggrListener* listener = EventTriggrListener::GetEventTriggerListener(&sceneObject());
  listener_ = listener;
  // Kept in a member because Remove needs the same handler again.
  down_ = EventTriggrListener::UIVectorDelegate::Make(
      [this](Engine::SceneObject&, Engine::UI::PointerEventData&) { keyState = KeyState::Down; });
  up_ = EventTriggrListener::UIDelegate::Make([this](Engine::SceneObject&) { keyState = KeyState::Up; });
  listener->OnPointDownDelegate.Add(down_);
  listener->OnPointUpDelegate.Add(up_);
}

void GameBtnClick::OnDestroy() {
  // The handlers capture this, so they must go before the button does; the handle is empty if the
  // listener went first.
  if (EventTriggrListener* listener = listener_.Get()) {
    listener->OnPointDownDelegate.Remove(down_);
    listener->OnPointUpDelegate.Remove(up_);
  }
}

void GameBtnClick::UpdateFrame() { keyState = KeyBoardUtil::GetClientState(keyState); }

}  // namespace Game
