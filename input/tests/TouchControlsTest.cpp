// The battle's touch controls (the on-screen stick, the action buttons, emotes and the touch
// producer), the listener of pointer events, and the fixes of their lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/step/GameData.h"
#include "input/InputHooks.h"
#include "input/tests/UiModuleTest.h"
#include "input/touch/EventTriggrListener.h"
#include "input/touch/GameBtnClick.h"
#include "input/touch/JoytackController.h"
#include "input/touch/TouchInput.h"
#include "input/ui/KeyBoardInputModule.h"

namespace InputTests {
namespace {

using Game::JoytackController;
using Game::TouchInput;

class TouchControls : public UiModuleTest {
 protected:
  TouchControls() {
    eventObject_->AddComponent<Game::KeyBoardInputModule>();
    Game::InputHooks::PostEvent = [this](const std::string& name, const std::string& content) {
      posted_.push_back(name + " " + content);
    };
  }
  ~TouchControls() override { Game::InputHooks::PostEvent = nullptr; }

  // The stick: a 600 x 600 area centred on the screen, its knob and four direction images.
  JoytackController& Stick(const std::string& name = "Stick") {
    Engine::SceneObject& stick = runtime_.CreateObject(name);
    RectTransform& rt = RectOf(stick);
    rt.SetParent(canvasObject_, false);
    rt.SetSizeDelta({600, 600});
    stick.AddComponent<Image>();
    for (const char* image : {"Image_right", "Image_left", "Image_up", "Image_down"}) {
      RectOf(runtime_.CreateObject(image)).SetParent(&stick, false);
    }
    Engine::SceneObject& knob = runtime_.CreateObject("Knob");
    RectOf(knob).SetParent(&stick, false);
    auto& controller = stick.AddComponent<JoytackController>();
    controller.rectTransform = RectOf(knob);
    return controller;
  }
  // An action button in the canvas's lower-left corner.
  Engine::SceneObject& ActionButton(const std::string& name, Vector2 at) {
    Engine::SceneObject& b = runtime_.CreateObject(name);
    RectTransform& rt = RectOf(b);
    rt.SetParent(canvasObject_, false);
    rt.SetSizeDelta({80, 80});
    rt.SetAnchoredPosition(at);
    b.AddComponent<Image>();
    return b;
  }
  // A pointer event on the stick, `offset` pixels from its centre (an overlay: no camera).
  void Point(JoytackController& c, void (Game::EventTriggrListener::*call)(PointerEventData&), Vector2 offset) {
    PointerEventData data(events_);
    data.position = {640 + offset.x, 360 + offset.y};
    (c.sceneObject().GetComponent<Game::EventTriggrListener>()->*call)(data);
  }
  // One touch frame of the producer: the word it appended, or -1 when it appended nothing.
  long long TouchFrame() {
    producer_.keyPack.clear();
    producer_.InputUpdate(gameData_, ++frame_);
    return producer_.keyPack.empty() ? -1 : static_cast<long long>(producer_.keyPack[1]);
  }
  static long long Key(int key, int state) { return static_cast<long long>(state) << (2 * key); }

  TouchInput producer_;
  Game::GameData gameData_;
  std::uint32_t frame_ = 0;
  std::vector<std::string> posted_;
};

TEST_F(TouchControls, KnobClampsAndActivatesAndDirectionsOverlap) {
  auto& c = Stick();
  Frame();
  struct Case {
    Vector2 at;
    float distance;
    Vector2 knob;
    const char* held;  // keys 0 right, 1 left, 2 up, 3 down
  };
  const float r45 = 140 / std::sqrt(2.0f);
  const Case cases[] = {
      {{300, 0}, 300, {140, 0}, "0"},
      {{25, 0}, 25, {25, 0}, ""},
      {{26, 0}, 26, {26, 0}, "0"},
      {{200, 200}, 200 * std::sqrt(2.0f), {r45, r45}, "02"},
      {{-100, 173.2f}, 200, {-70, 121.24f}, "12"},  // 120 degrees: left and up
      {{-60, -20}, 63.25f, {-60, -20}, "1"},
  };
  for (const Case& k : cases) {
    Point(c, &Game::EventTriggrListener::OnPointerDown, k.at);
    EXPECT_NEAR(c.distance, k.distance, 0.01f) << k.at.x;
    Engine::Vector3 knob = c.rectTransform->sceneObject().LocalPosition();
    EXPECT_NEAR(knob.x, k.knob.x, 0.01f) << k.at.x;
    EXPECT_NEAR(knob.y, k.knob.y, 0.01f) << k.at.x;
    std::string held;
    for (int key = 0; key < 4; ++key) {
      if (JoytackController::getKeyState(key, c.movePosNorm) == 1) held += std::to_string(key);
    }
    EXPECT_EQ(held, k.held) << k.at.x;
    // The image of a direction shows exactly while it is held.
    for (int key = 0; key < 4; ++key) {
      bool shown = c.dicJoytackImg.at(key)->AnchoredPosition().y > -200;
      EXPECT_EQ(shown, held.find(std::to_string(key)) != std::string::npos) << k.at.x << " image " << key;
    }
  }
  EXPECT_EQ(events_->currentSelectedGameObject(), &c.sceneObject());
  Point(c, &Game::EventTriggrListener::OnPointerUp, {});
  EXPECT_EQ(c.movePosNorm, Engine::Vector3{});
  EXPECT_NEAR(c.dicJoytackImg.at(0)->AnchoredPosition().y, -10000, 0.01f);
}

TEST_F(TouchControls, TouchFramesReportEdgesOnceAndEmotesForOneFrame) {
  auto& c = Stick();
  ActionButton("ui_btnJ", {-500, -250});
  Frame();
  producer_.isGuideing = true;
  Point(c, &Game::EventTriggrListener::OnPointerDown, {100, 0});
  EXPECT_EQ(TouchFrame(), Key(0, 3));
  EXPECT_EQ(TouchFrame(), -1);  // held: the word 1 is not appended
  Point(c, &Game::EventTriggrListener::OnDrag, {0, 100});  // right to up between two frames
  EXPECT_EQ(TouchFrame(), Key(0, 2) | Key(2, 3));
  c.CleanCache();  // while up is held: the next frame reports its release
  EXPECT_EQ(TouchFrame(), Key(2, 2));
  c.setEmoji(10, 3);
  c.setEmoji(11, 7);  // only two bits count: nothing reaches key 12
  EXPECT_EQ(TouchFrame(), Key(10, 3) | Key(11, 3));
  EXPECT_EQ(TouchFrame(), 0);
  EXPECT_EQ(posted_, (std::vector<std::string>{"EVENT_FIGHT_INPUT D", "EVENT_FIGHT_INPUT W"}));

  // The button through the event system: Down, Downed, Up, Uped; a press and release between two
  // frames is reported as a release only.
  const Vector2 button{140, 110};
  inject().TouchBegin(1, button);
  Frame();
  EXPECT_EQ(TouchFrame(), Key(6, 3));
  EXPECT_EQ(TouchFrame(), -1);
  inject().TouchEnd(1, button);
  Frame();
  EXPECT_EQ(TouchFrame(), Key(6, 2));
  EXPECT_EQ(TouchFrame(), -1);  // released: the word 0 is not appended
  inject().TouchBegin(2, button);
  Frame();
  inject().TouchEnd(2, button);
  Frame();
  EXPECT_EQ(TouchFrame(), Key(6, 2));
  // The counter-hit freeze moves the stamp.
  gameData_.ConterFrame = 15;
  producer_.keyPack.clear();
  c.setEmoji(14, 3);
  producer_.InputUpdate(gameData_, 100);
  ASSERT_EQ(producer_.keyPack.size(), 2u);
  EXPECT_EQ(producer_.keyPack[0], 115u);
}

TEST_F(TouchControls, TheInstanceGoesOnlyWithItsOwnControllerAndNothingRunsWithout) {
  auto& a = Stick("A");
  auto& b = Stick("B");
  Frame();
  EXPECT_EQ(JoytackController::instance(), &b);
  runtime_.Destroy(a.sceneObject());
  Frame();
  EXPECT_EQ(JoytackController::instance(), &b);  // a stale controller's end leaves the live one
  runtime_.Destroy(b.sceneObject());
  Frame();
  EXPECT_EQ(JoytackController::instance(), nullptr);
  EXPECT_EQ(TouchFrame(), -1);
  producer_.CleanCache();
}

TEST_F(TouchControls, AZeroMaximumKeepsTheKnobAtRestWithoutNaN) {
  auto& c = Stick();
  c.moveMaxDistance = 0;
  Frame();
  for (Vector2 at : {Vector2{0, 0}, Vector2{50, 0}}) {
    Point(c, &Game::EventTriggrListener::OnPointerDown, at);
    Engine::Vector3 knob = c.rectTransform->sceneObject().LocalPosition();
    EXPECT_EQ(knob.x, 0);
    EXPECT_EQ(knob.y, 0);
    EXPECT_FALSE(std::isnan(c.movePosNorm.x));
    EXPECT_EQ(TouchFrame(), -1);  // nothing held, nothing appended
  }
}

TEST_F(TouchControls, AControllerWithoutItsDirectionImagesSaysWhichIsMissing) {
  auto& c = Stick();
  runtime_.DestroyNow(*c.sceneObject().FindChild("Image_up"));
  Frame();
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "Image_up"));
  Point(c, &Game::EventTriggrListener::OnPointerDown, {100, 0});  // the stick still reads
  EXPECT_EQ(TouchFrame(), Key(0, 3));
}

// Notes what the listener forwards.
TEST_F(TouchControls, TheListenerForwardsItsEightEvents) {
  EXPECT_EQ(Game::EventTriggrListener::GetEventTriggerListener(nullptr), nullptr);
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Event Trigger listener is NULL"));
  Grid(1, 1);
  Engine::SceneObject& o = At(0, 0).sceneObject();
  runtime_.DestroyNow(*o.GetComponent<Spy>());  // the journal is the listener's alone here
  auto* listener = Game::EventTriggrListener::GetEventTriggerListener(&o);
  EXPECT_EQ(Game::EventTriggrListener::GetEventTriggerListener(&o), listener);
  std::vector<std::string>& got = journal_;  // outlives the runtime's last events
  using Plain = Game::EventTriggrListener::UIDelegate;
  using Vector = Game::EventTriggrListener::UIVectorDelegate;
  auto note = [&](const char* what) {
    return Plain::Make([this, what](Engine::SceneObject&) { journal_.push_back(what); });
  };
  auto noteV = [&](const char* what) {
    return Vector::Make([this, what](Engine::SceneObject&, PointerEventData&) { journal_.push_back(what); });
  };
  listener->OnClickDelegate.Add(note("click"));
  listener->OnPointUpDelegate.Add(note("up"));
  listener->OnPoinitEnterDelegate.Add(note("enter"));
  listener->OnPoinitExitDelegate.Add(note("exit"));
  listener->OnUpdateSelectDelegate.Add(note("selected"));
  listener->OnDragEndDelegate.Add(note("end drag"));
  listener->OnDragDelegate.Add(noteV("drag"));
  auto down = noteV("down");
  listener->OnPointDownDelegate.Add(down);
  Vector2 at = ScreenOf(0, 0);
  inject().TouchBegin(0, at);
  Frame();
  inject().TouchEnd(0, at);
  Frame();
  inject().TouchBegin(0, at);
  Frame();
  listener->OnPointDownDelegate.Remove(down);
  inject().TouchMove(0, at + Vector2{30, 0});
  Frame();
  inject().TouchEnd(0, at + Vector2{30, 0});
  Frame();
  inject().TouchBegin(0, at);
  Frame();
  // The button is selected from the first frame: update-selected comes first in every frame.
  EXPECT_EQ(got, (std::vector<std::string>{"selected", "enter", "down",                   // touch
                                           "selected", "up", "click", "exit",             // lift
                                           "selected", "enter", "down",                   // touch
                                           "selected", "drag",                            // move (down removed)
                                           "selected", "up", "click", "end drag", "exit",  // lift
                                           "selected", "enter"}));
}

}  // namespace
}  // namespace InputTests
