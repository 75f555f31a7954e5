/*
 * Turns pointer events on the stick into a unit direction, and the direction, the buttons and the
 * emotes into a state for each key. The handlers set in OnCreate move the knob, and StickUpdate
 * then derives the direction and the direction images from where the knob stands. A reader asks
 * getKeystate for its keys and then calls resetBtn once, because a stick edge is the difference
 * between the current direction and the one resetBtn saved.
 */
#include "input/touch/JoytackController.h"

#include <stdexcept>
#include <string>

#include "battle/keys/KeyState.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace Game {

namespace {

// An image placed at y = 30 hides at -9970 and returns to 30, so an image's own place must lie
// above -200.
constexpr float kHiddenLine = -200, kHideBy = 10000;
const char* const kButtons[] = {"ui_btnU", "ui_btnI", "ui_btnJ", "ui_btnK", "ui_btnL", "ui_btnO"};
// The index is the direction key that getKeyState tests, so the order must stay right, left, up,
// down.
const char* const kImages[] = {"Image_right", "Image_left", "Image_up", "Image_down"};

Engine::Handle<JoytackController>& InstanceSlot() {
  static Engine::Handle<JoytackController> slot;
  return slot;
}

bool Held(int state) { return state == KeyState::Downed || state == KeyState::Down; }

void MoveY(Engine::UI::RectTransform& rt, float by) {
  Engine::Vector2 p = rt.AnchoredPosition();
  rt.SetAnchoredPosition({p.x, p.y + by});
}

}  // namespace

JoytackController* JoytackController::instance() { return InstanceSlot().Get(); }

// A diagonal holds two keys: (0.71, 0.71) gives keys 0 and 2. A key outside 0 to 3 reads Uped.
int JoytackController::getKeyState(int key, Engine::Vector3 dir) {
  bool held = (key == 0 && dir.x >= 0.5f) || (key == 1 && dir.x <= -0.5f) || (key == 2 && dir.y >= 0.5f) ||
              (key == 3 && dir.y <= -0.5f);
  return held ? KeyState::Downed : KeyState::Uped;
}

void JoytackController::OnCreate() {
  InstanceSlot() = *this;
  EventTriggrListener* listener = EventTriggrListener::GetEventTriggerListener(&sceneObject());
  using Vector = EventTriggrListener::UIVectorDelegate;
  using Plain = EventTriggrListener::UIDelegate;
  listener->OnPointDownDelegate.Set(Vector::Make([this](Engine::SceneObject&, Engine::UI::PointerEventData& data) {
    KnobTo(data);
    if (auto* system = Engine::UI::EventSystem::current()) system->SetSelectedGameObject(&sceneObject());
  }));
  listener->OnDragDelegate.Set(
      Vector::Make([this](Engine::SceneObject&, Engine::UI::PointerEventData& data) { KnobTo(data); }));
  listener->OnDragEndDelegate.Set(Plain::Make([this](Engine::SceneObject&) {
    ResetJoytackMove();
    if (auto* system = Engine::UI::EventSystem::current()) system->SetSelectedGameObject(nullptr);
  }));
  listener->OnPointUpDelegate.Set(Plain::Make([this](Engine::SceneObject&) { ResetJoytackMove(); }));
}

void JoytackController::OnStart() {
  for (int i = 0; i < 6; ++i) {
    if (Engine::SceneObject* button = runtime().Find(kButtons[i])) {
      GameBtnClick* click = button->GetComponent<GameBtnClick>();
      // The index fixes the key: ui_btnU is 4 and ui_btnO is 9. A click component already on the
      // button is kept.
      dicGameBtn[4 + i] = click ? *click : button->AddComponent<GameBtnClick>();
    }
  }
  if (Engine::UI::RectTransform* knob = rectTransform.Get()) origin = knob->sceneObject().LocalPosition();
  for (int key = 10; key <= 14; ++key) dicEmoji[key] = KeyState::Uped;
  for (int key = 0; key < 4; ++key) {
    Engine::SceneObject* image = sceneObject().FindChild(kImages[key]);
    if (!image) throw std::runtime_error(std::string("JoytackController: no child \"") + kImages[key] + "\"");
    Engine::UI::RectTransform& rt = Engine::UI::RectOf(*image);
    dicJoytackImg[key] = rt;
    // StickUpdate moves an image only when its state changes, so all four start hidden to match a
    // stick at rest.
    MoveY(rt, -kHideBy);
  }
}

void JoytackController::OnDestroy() {
  if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

void JoytackController::setEmoji(int key, int state) { dicEmoji[key] = state & 3; }

int JoytackController::getKeystate(int key) const {
  if (auto b = dicGameBtn.find(key); b != dicGameBtn.end()) {
    if (GameBtnClick* button = b->second.Get()) return button->keyState;
    return KeyState::Uped;  // a button that went away reads released
  }
  if (auto e = dicEmoji.find(key); e != dicEmoji.end()) return e->second;
  int a = getKeyState(key, lastmovePosNorm);
  int b = getKeyState(key, movePosNorm);
  // When the stick has just gone right, key 0 was Uped and is now Downed, and the added 2 makes
  // that Down; on letting go, Uped becomes Up in the same way.
  return a == b ? b : b | 2;
}

void JoytackController::resetBtn() {
  lastmovePosNorm = movePosNorm;
  for (auto& [key, handle] : dicGameBtn) {
    if (GameBtnClick* button = handle.Get()) button->UpdateFrame();
  }
  for (int key = 10; key <= 14; ++key) dicEmoji[key] = KeyState::Uped;
}

// The saved direction is left alone, so a direction held at the last resetBtn reads Up until the
// next one; the buttons go straight to Uped.
void JoytackController::CleanCache() {
  ResetJoytackMove();
  for (auto& [key, handle] : dicGameBtn) {
    if (GameBtnClick* button = handle.Get()) button->keyState = KeyState::Uped;
  }
}

void JoytackController::ResetJoytackMove() {
  if (Engine::UI::RectTransform* knob = rectTransform.Get()) knob->sceneObject().SetLocalPosition(origin);
  StickUpdate();
}

void JoytackController::KnobTo(const Engine::UI::PointerEventData& data) {
  Engine::UI::RectTransform* knob = rectTransform.Get();
  if (!knob) return;
  Engine::UI::RectTransform& self = Engine::UI::RectOf(sceneObject());
  Engine::Vector3 world;
  if (self.ScreenPointToWorldPoint(data.position, data.pressEventCamera, world)) {
    Engine::Vector3 local = self.InverseTransformPoint(world);
    // The knob keeps its z, so a drag adds no depth to the offset.
    knob->sceneObject().SetLocalPosition({local.x, local.y, knob->sceneObject().LocalPosition().z});
  }
  StickUpdate();
}

void JoytackController::StickUpdate() {
  Engine::UI::RectTransform* knob = rectTransform.Get();
  if (knob) {
    Engine::SceneObject& k = knob->sceneObject();
    Engine::Vector3 offset = k.LocalPosition() - origin;
    float d = offset.Length();
    // This is the length before clamping: with the default maximum, a pointer 280 away stores 280
    // while the knob is scaled by 140 / 280.
    distance = d;
    // A zero maximum with the knob at rest leaves it there (no 0 / 0).
    if (d >= moveMaxDistance && d > 0) {
      offset = offset * (moveMaxDistance / d);
      k.SetLocalPosition(origin + offset);
    }
    float length = offset.Length();
    // An offset of exactly activationDistance still gives no direction.
    if (length > activationDistance && length > 0) {
      Engine::Vector3 unit = offset * (1 / length);
      movePosNorm = {unit.x, unit.y, 0};
    } else {
      movePosNorm = {};
    }
  } else {
    movePosNorm = {};
  }
  for (auto& [key, handle] : dicJoytackImg) {
    Engine::UI::RectTransform* image = handle.Get();
    if (!image) continue;
    int s = getKeyState(key, movePosNorm);
    float y = image->AnchoredPosition().y;
    // The image's position is itself the shown flag, so repeated updates with the same direction
    // shift nothing twice.
    if (!Held(s) && y > kHiddenLine) MoveY(*image, -kHideBy);
    if (Held(s) && y < kHiddenLine) MoveY(*image, kHideBy);
  }
}

}  // namespace Game
