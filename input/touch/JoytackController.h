#pragma once
// The battle screen's touch controls: the on-screen stick for the four directions, the six action
// buttons found by name ("ui_btnU", "ui_btnI", "ui_btnJ", "ui_btnK", "ui_btnL", "ui_btnO": keys 4
// to 9, each optional) and the emote states the scripts set for one touch frame (keys 10 to 14).
//
// The stick: pointer down and drag put the knob (rectTransform, a child of the controller) under
// the pointer in the controller's space, clamped to moveMaxDistance from its rest position; beyond
// activationDistance its direction counts, each direction key while its component is at least 0.5.
// The four direction images, required children "Image_right", "Image_left", "Image_up" and
// "Image_down", are shown while their direction is held: a hidden image is 10000 below its place,
// and -200 tells the two apart. A key's state is Down on the touch frame its direction starts and
// Up on the one it ends.
//
// The live controller is `instance`; it is cleared only when that controller goes.
#include <map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "input/touch/EventTriggrListener.h"
#include "input/touch/GameBtnClick.h"

namespace Game {

class JoytackController : public Engine::Component {
 public:
  static JoytackController* instance();

  Engine::Handle<Engine::UI::RectTransform> rectTransform;  // the knob
  Engine::Vector3 origin;                                  // the knob's rest position
  std::map<int, Engine::Handle<Engine::UI::RectTransform>> dicJoytackImg;  // keys 0 to 3
  std::map<int, Engine::Handle<GameBtnClick>> dicGameBtn;                  // keys 4 to 9
  std::map<int, int> dicEmoji;                                             // keys 10 to 14
  float distance = 0;
  float moveMaxDistance = 140;
  float activationDistance = 25;
  Engine::Vector3 movePosNorm, lastmovePosNorm;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // A state for a key this frame; only its two low bits are kept.
  void setEmoji(int key, int state);
  int getKeystate(int key) const;
  // The end of a touch frame: the stick's last direction, the buttons' held bits, the emotes reset.
  void resetBtn();
  void CleanCache();
  void ResetJoytackMove();
  // Downed for the direction keys 0 to 3 that `dir` holds (its part at least 0.5), else Uped.
  static int getKeyState(int key, Engine::Vector3 dir);

 private:
  void StickUpdate();
  void KnobTo(const Engine::UI::PointerEventData& data);
};

}  // namespace Game
