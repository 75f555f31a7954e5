#pragma once
// One on-screen action button of the battle: pointer down makes its state Down, pointer up Up;
// the end of every touch frame (UpdateFrame) keeps only the held bit, so Down becomes Downed and
// Up becomes Uped. A press and release between two touch frames is reported as a release only.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "input/touch/EventTriggrListener.h"

namespace Game {

class GameBtnClick : public Engine::Component {
 public:
  int keyState = 0;  // a KeyState

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void UpdateFrame();

 private:
  Engine::Handle<EventTriggrListener> listener_;
  EventTriggrListener::UIVectorDelegate::Handler down_;
  EventTriggrListener::UIDelegate::Handler up_;
};

}  // namespace Game
