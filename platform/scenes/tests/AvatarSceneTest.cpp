// The walking scene's movers on the world fakes: the avatar (walk, swim, jump, chairs, gestures),
// the navigation-area movers, the axis and click movers, the link mover and the orbit camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/QVNativeCallLua.h"
#include "engine/Damping.h"
#include "engine/present/Animator.h"
#include "engine/present/Camera.h"
#include "engine/tests/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/CharacterController.h"
#include "engine/world/NavMesh.h"
#include "engine/world/Physics.h"
#include "input/touch/JoystackImg.h"
#include "platform/scenes/AgentLinkMover.h"
#include "platform/scenes/AxisMovers.h"
#include "platform/scenes/NavMovers.h"
#include "platform/scenes/PlayerMove.h"
#include "platform/scenes/Test.h"
#include "platform/scenes/TestCamer.h"
#include "ui/screen/LFPSView.h"

namespace {

using namespace Engine;
using namespace Engine::World;
using Engine::KeyCode;

// One frame at 60 per second; the distances expected below are speed times this.
constexpr float kDt = 1.0f / 60;

// Puts a floor, a body and the scene's buttons together for the tests. Floor and Body lay the
// ground at height 0, and Scene makes the objects that PlayerMove looks up by name; a test then
// feeds keys through the injector, or the stick through its static axis, between frames. Body
// hands its object back inactive: the test adds the mover first and activates the object
// afterwards, so the mover starts with the controller and animator in place.
class AvatarTest : public EngineTests::EngineTest {
 protected:
  ~AvatarTest() override {
    // The stick's axis and the script delegates are static state that would leak into the next
    // test.
    Game::JoystackImg::touchAxis = {};
    App::QVNativeCallLua::instance().ReleaseDelegate();
  }
  InputInjector& inject() { return runtime_.input().Injector(); }
  void Hold(KeyCode key, bool down) { inject().Key(static_cast<int>(key), down); }

  BoxCollider& Floor(const std::string& tag = "Untagged") {
    SceneObject& floor = runtime_.CreateObject("Floor");
    floor.SetTag(tag);
    // The box is 1 thick, so its top face lies at height 0.
    floor.SetPosition({0, -0.5f, 0});
    BoxCollider& c = floor.AddComponent<BoxCollider>();
    c.size = {200, 1, 200};
    return c;
  }
  // A body with its character controller (on a ground at 0) and an animator of the scene's states.
  SceneObject& Body(const std::string& name = "Avatar") {
    SceneObject& o = runtime_.CreateObject(name);
    o.SetActive(false);
    o.AddComponent<CharacterController>().groundHeight = 0;
    std::vector<AnimationClip> clips;
    // The movers choose states by name, so a state that a test expects must be listed here.
    for (const char* s : {"Take 001", "walk", "run", "jump", "fall", "swimStand", "swim02", "swim03", "sitDown01",
                          "sitDown01Keep", "hello", "dance", "anger", "stand", "swim", "skill_01", "skill_02", "skill_03"}) {
      clips.push_back({s, 1, true});
    }
    o.AddComponent<Animator>().SetController(AnimatorController::FromClips("avatar", clips));
    return o;
  }
  static std::string State(const SceneObject& o) { return o.GetComponent<Animator>()->CurrentState(); }
  UI::Button& Button(const char* name) {
    SceneObject& o = runtime_.CreateObject(name);
    UI::RectOf(o).SetParent(canvas_, false);
    o.AddComponent<UI::Image>();
    return o.AddComponent<UI::Button>();
  }
  void Scene() {
    canvas_ = &runtime_.CreateObject("Canvas");
    canvas_->AddComponent<UI::Canvas>();
    // The order fixes the indices the tests use: buttons_[3] is action1, buttons_[4] is action2.
    for (const char* name : {"jumpBtn", "sitBtn", "playBtn", "action1", "action2", "action3"}) buttons_.push_back(&Button(name));
    for (const char* name : {"sitBtnBackground", "actionBackground"}) UI::RectOf(runtime_.CreateObject(name)).SetParent(canvas_, false);
    SceneObject& label = runtime_.CreateObject("Text");
    UI::RectOf(label).SetParent(canvas_, false);
    text_ = &label.AddComponent<UI::Text>();
  }
  static float Horizontal(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

  SceneObject* canvas_ = nullptr;
  std::vector<UI::Button*> buttons_;  // jump, sit, play, action 1..3
  UI::Text* text_ = nullptr;
};

TEST_F(AvatarTest, TheAvatarWalksDiagonallyNoFasterAndShowsWhereItIs) {
  Scene();
  Floor();
  // Set to 30 so that the 60 read below must come from the avatar.
  runtime_.time().SetTargetFrameRate(30);
  SceneObject& o = Body();
  Pax::PlayerMove& p = o.AddComponent<Pax::PlayerMove>();
  o.SetActive(true);
  Frame();
  EXPECT_EQ(runtime_.time().TargetFrameRate(), 60);
  EXPECT_TRUE(Pax::LFPSView::_instance);
  EXPECT_FALSE(runtime_.Find("sitBtnBackground") || runtime_.Find("actionBackground"));
  EXPECT_EQ(p.isjumping, 0);  // on the ground
  EXPECT_EQ(p.isswiming, 0);  // the floor is not water
  EXPECT_EQ(State(o), "Take 001");
  Hold(KeyCode::D, true);
  Hold(KeyCode::W, true);
  Frame();
  CharacterController& body = *o.GetComponent<CharacterController>();
  // Two keys would add up to 1.41 times the speed; the length stays at 24 / 60 = 0.4.
  EXPECT_NEAR(Horizontal(body.moves.back()), 24 * kDt, 1e-4);
  EXPECT_EQ(State(o), "run");
  Vector3 forward = o.Rotation() * Vector3{0, 0, 1};
  EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4);
  Hold(KeyCode::D, false);
  Hold(KeyCode::W, false);
  // Both coordinates end in a half: the label rounds ties to the even number, so -2.5 shows as -2
  // and 3.5 as 4.
  o.SetPosition({-2.5f, 0, 3.5f});
  // 16.5 on the stick counts as an axis of 0.3, so the frame covers 0.3 * 24 / 60 = 0.12.
  Game::JoystackImg::touchAxis = {0.3f * 55, 0};  // the stick: a walk
  Frame();
  EXPECT_EQ(State(o), "walk");
  EXPECT_NEAR(body.moves.back().x, 0.3f * 24 * kDt, 1e-5);
  EXPECT_EQ(text_->text(), "当前坐标：-2    4");  // before this frame's move
}

TEST_F(AvatarTest, WaterSlowsTheAvatarAndBlocksGestures) {
  Scene();
  // The ground's tag is what makes it water: the same box, untagged, left isswiming at 0 in the
  // walking test.
  Floor("Swim");
  SceneObject& o = Body();
  Pax::PlayerMove& p = o.AddComponent<Pax::PlayerMove>();
  o.SetActive(true);
  Frame();
  EXPECT_EQ(p.isswiming, 1);
  EXPECT_EQ(State(o), "swimStand");
  buttons_[3]->onClick.Raise();  // a gesture while swimming: nothing
  EXPECT_EQ(p.joytype, 0);
  Hold(KeyCode::W, true);
  Frame();
  EXPECT_EQ(State(o), "swim02");
  // Swimming takes 0.6 of the speed: 24 * 0.6 / 60 = 0.24 a frame.
  EXPECT_NEAR(o.GetComponent<CharacterController>()->moves.back().z, 24 * 0.6f * kDt, 1e-5);
}

TEST_F(AvatarTest, JumpRisesFallsAndLands) {
  Scene();
  Floor();
  SceneObject& o = Body();
  Pax::PlayerMove& p = o.AddComponent<Pax::PlayerMove>();
  o.SetActive(true);
  Frame();
  buttons_[0]->onClick.Raise();
  // The click leaves only a request; the next frame turns it into the jump.
  EXPECT_TRUE(p.jump);
  Frame();
  EXPECT_EQ(State(o), "jump");
  EXPECT_EQ(p.isjumping, 1);
  // The first frame rises at the full 20 units per second, 0.333 in all: gravity does not shorten
  // it yet.
  EXPECT_NEAR(o.Position().y, 20 * kDt, 1e-5);
  buttons_[0]->onClick.Raise();  // in the air: refused
  EXPECT_FALSE(p.jump);
  float top = 0;
  bool fell = false;
  Hold(KeyCode::D, true);
  // Runs until the body has been seen falling and is grounded again. A flight takes about 2 * 20 /
  // 50 = 0.8 s, or 48 frames, so 120 is just a limit in case the jump never lands.
  for (int i = 0; i < 120 && !(fell && o.GetComponent<CharacterController>()->isGrounded); ++i) {
    Frame();
    top = std::max(top, o.Position().y);
    if (State(o) == "fall") fell = true;
  }
  EXPECT_TRUE(fell);
  // 400 / 100 = 4 units; moving in whole frames misses that slightly, hence the wide tolerance.
  EXPECT_NEAR(top, 20.0f * 20.0f / (2 * 50), 0.5f);  // v^2 / 2g
  EXPECT_NEAR(o.GetComponent<CharacterController>()->moves[3].x, 24 * 0.5f * kDt, 1e-5);  // halved in the air
  // Landing is noticed a frame after the touchdown, and with D still held the avatar goes straight
  // into running.
  Frame();
  EXPECT_EQ(p.isjumping, 0);
  EXPECT_EQ(State(o), "run");
}

TEST_F(AvatarTest, ChairsShowTheSitButtonAndSittingLastsUntilTheAvatarMoves) {
  Scene();
  Floor();
  for (Vector3 at : {Vector3{50, 0, 0}, Vector3{2, 0.5f, 1}}) {
    SceneObject& chair = runtime_.CreateObject("Chair");
    chair.SetTag("Chair");
    chair.SetPosition(at);
    chair.SetLocalRotation(Quaternion::Euler(0, 30, 0));
  }
  SceneObject& o = Body();
  Pax::PlayerMove& p = o.AddComponent<Pax::PlayerMove>();
  o.SetActive(true);
  Frame(2);
  ASSERT_TRUE(p.sitBtnBackgroundObj);
  EXPECT_TRUE(p.sitBtnBackgroundObj->ActiveSelf());  // the far chair hid it, the near one showed it
  EXPECT_EQ(p.thechair->Position(), (Vector3{2, 0.5f, 1}));
  buttons_[1]->onClick.Raise();
  EXPECT_EQ(p.issiting, 1);
  // The avatar sits 0.7 short of the chair's z of 1, and turned 90 degrees on from the chair's yaw
  // of 30.
  EXPECT_NEAR(o.Position().z, 0.3f, 1e-5);
  EXPECT_NEAR(o.Rotation().EulerAngles().y, 120, 1e-3);
  EXPECT_EQ(State(o), "sitDown01");
  EXPECT_FALSE(p.sitBtnBackgroundObj->ActiveSelf());
  Frame();
  EXPECT_EQ(State(o), "sitDown01Keep");
  buttons_[0]->onClick.Raise();  // no jumping from a chair
  EXPECT_FALSE(p.jump);
  Hold(KeyCode::A, true);
  Frame();
  EXPECT_EQ(p.issiting, 0);

  // Gestures: the play button toggles their panel; a gesture plays until the avatar moves.
  Hold(KeyCode::A, false);
  // A frame without keys, so that the avatar stands still before the gesture.
  Frame();
  buttons_[2]->onClick.Raise();
  EXPECT_TRUE(p.actionBackgroundObj->ActiveSelf());
  buttons_[4]->onClick.Raise();
  Frame();
  EXPECT_EQ(State(o), "dance");
  Hold(KeyCode::S, true);
  Frame();
  EXPECT_EQ(p.joytype, 0);
}

TEST_F(AvatarTest, NavigationAreaMoversFollowTheCameraAndTheWaterRule) {
  SceneObject& camera = runtime_.CreateObject("Camera");
  camera.SetTag("MainCamera");
  // At yaw 90 the camera looks along +x, so W has to move the walker along x.
  camera.SetRotation(Quaternion::Euler(0, 90, 0));
  SceneObject& pool = runtime_.CreateObject("Pool");
  NavMeshSurface& water = pool.AddComponent<NavMeshSurface>();
  water.area = NavMesh::GetAreaFromName("Swim");
  // Centred on the origin, the water reaches 50 units each way, which puts (60, 60) below on dry
  // ground.
  water.size = {100, 100};
  BoxCollider& floor = Floor();
  SceneObject& o = Body("Walker");
  auto& m = o.AddComponent<Pax::NewTestMove>();
  o.SetActive(true);
  Frame();
  EXPECT_EQ(State(o), "swim");  // in the water, no walkable edge at all
  // The navigation area alone does not hold the walker up: without the collider it falls.
  floor.SetEnabled(false);
  Frame();
  EXPECT_EQ(State(o), "fall");  // nothing under it
  EXPECT_LT(o.Position().y, 0);
  floor.SetEnabled(true);
  o.SetPosition({});
  SceneObject& shore = runtime_.CreateObject("Shore");
  shore.SetPosition({8, 0, 0});
  // The surface spans x from 6 to 10, so its nearest edge is 6 units from the walker.
  shore.AddComponent<NavMeshSurface>().size = {4, 4};
  Hold(KeyCode::W, true);
  Frame();
  EXPECT_TRUE(Logged(LogLevel::Info, "XXXXX:0YYYY:0ZZZZ:0"));
  EXPECT_EQ(State(o), "jump");  // a walkable edge within 10 units
  EXPECT_NEAR(o.Position().x, m.MoveSpeed * kDt, 1e-4);  // forward at the camera's yaw
  Hold(KeyCode::W, false);
  o.SetPosition({60, 0, 60});
  m.MoveSpeed = 10;
  Hold(KeyCode::D, true);
  Frame();
  EXPECT_EQ(State(o), "walk");  // out of the water, slow
  Hold(KeyCode::D, false);
  Hold(KeyCode::U, true);
  Frame();
  EXPECT_EQ(State(o), "skill_01");

  // JumpTest: grounded over the navigation mesh; the jump lifts it off.
  SceneObject& j = Body("Jumper");
  j.SetPosition({60, 0, 60});
  j.AddComponent<NavMeshAgent>();
  auto& jt = j.AddComponent<Pax::JumpTest>();
  jt.speed = 20;
  j.SetActive(true);
  Hold(KeyCode::U, false);
  Hold(KeyCode::RightArrow, true);
  Frame();
  EXPECT_EQ(State(j), "run");
  EXPECT_NEAR(j.Position().x, 60 + 20 * kDt, 1e-4);
  Hold(KeyCode::Space, true);
  Frame();
  EXPECT_EQ(State(j), "jump");
  EXPECT_FALSE(j.GetComponent<NavMeshAgent>()->Enabled());
  // The jump starts at 8 and loses one frame of gravity at once: 8 - 20 / 60 = 7.667.
  EXPECT_NEAR(jt.moveDirection.y, 8 - 20 * kDt, 1e-4);
}

TEST_F(AvatarTest, TheAxisMoverAndTheClickMover) {
  SceneObject& o = Body("Mover");
  auto& m = o.AddComponent<Pax::move>();
  o.SetActive(true);
  EXPECT_EQ(Pax::move::instance.Get(), &m);
  Frame();
  EXPECT_EQ(State(o), "walk");
  Hold(KeyCode::RightArrow, true);
  Frame();
  EXPECT_EQ(State(o), "run");
  EXPECT_EQ(o.GetComponent<CharacterController>()->moves.back(), (Vector3{-0.3f, -6, -0}));
  Hold(KeyCode::RightArrow, false);

  SceneObject& cam = runtime_.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  // Ten up, ten back and pitched 45 degrees, the camera looks straight at the origin, so a pointer
  // above the middle meets the floor beyond it, at z > 0.
  cam.SetPosition({0, 10, -10});
  cam.SetRotation(Quaternion::Euler(45, 0, 0));
  cam.AddComponent<Camera>();
  Floor();
  SceneObject& a = runtime_.CreateObject("Agent");
  NavMeshAgent& agent = a.AddComponent<NavMeshAgent>();
  agent.speed = 6;
  a.AddComponent<Pax::move2>();
  Frame();
  inject().MouseMove({960, 800});  // above the middle of the 1920 x 1080 screen
  inject().MouseDown(0);
  Frame();
  ASSERT_TRUE(agent.hasPath());
  Vector3 target = agent.destination();
  EXPECT_NEAR(target.y, 0, 1e-3);  // on the floor, where the pointer points
  EXPECT_GT(target.z, 0);
  EXPECT_NEAR(target.x, 0, 1e-3);
  inject().MouseUp(0);
  // At 6 units per second the agent covers 0.1 a frame; 200 frames bound the wait if it never
  // arrives.
  for (int i = 0; i < 200 && agent.Enabled(); ++i) Frame();
  EXPECT_FALSE(agent.Enabled());
  EXPECT_TRUE(agent.isStopped);
  // The agent is stopped short of the target, between 0.5 and 1 unit away, and switched off there.
  float left = (a.Position() - target).Length();
  EXPECT_GT(left, 0.5f);
  EXPECT_LT(left, 1);
}

TEST_F(AvatarTest, TheLinkMoverCarriesTheAgentAcrossEachWay) {
  struct Case {
    Pax::OffMeshLinkMoveMethod method;
    float midHeight;  // above the straight line, half way
    int frames;       // after facing, until complete
  };
  // NormalSpeed needs 6 units / 6 per second = 60 frames and gets 10 to spare; a midHeight of -1
  // marks the teleport, which has no way in between to check.
  const Case cases[] = {{Pax::OffMeshLinkMoveMethod::Parabola, 2, 30},
                        {Pax::OffMeshLinkMoveMethod::Curve, 1, 30},
                        {Pax::OffMeshLinkMoveMethod::NormalSpeed, 0, 70},
                        {Pax::OffMeshLinkMoveMethod::Teleport, -1, 1}};
  for (const Case& c : cases) {
    SceneObject& o = runtime_.CreateObject("Linker");
    NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
    agent.speed = 6;
    auto& mover = o.AddComponent<Pax::AgentLinkMover>();
    mover.method = c.method;
    // Height over time of 0, 1, 0, which gives the Curve case its midHeight of 1.
    mover.curve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
    std::vector<std::string> seen;
    auto s1 = mover.OnStart.Subscribe([&] { seen.push_back("start"); });
    auto s2 = mover.OnComplete.Subscribe([&] { seen.push_back("complete"); });
    Frame();
    EXPECT_FALSE(agent.autoTraverseOffMeshLink);
    agent.PutOnLink({}, {6, 0, 0});
    Frame(7);  // faces +x over FaceTime (0.1 s)
    Vector3 facing = o.Rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(facing.x, 1, 1e-3) << static_cast<int>(c.method);
    EXPECT_EQ(agent.updateRotation, c.midHeight < 0);  // off while it moves; a teleport is over
    if (c.midHeight >= 0) {
      Frame(c.frames / 2);
      float t = o.Position().x / 6;
      // NormalSpeed is left out: 35 frames at 0.1 take it to 3.5 of 6, a t of 0.58, past the
      // tolerance.
      if (c.method != Pax::OffMeshLinkMoveMethod::NormalSpeed) {
        EXPECT_NEAR(t, 0.5f, 0.05f) << static_cast<int>(c.method);
      }
      // 4t(1 - t) is 0 at both ends and 1 half way, so the expected height follows the t actually
      // reached.
      EXPECT_NEAR(o.Position().y, c.midHeight * 4 * t * (1 - t), 0.1f) << static_cast<int>(c.method);
    }
    Frame(c.frames);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "complete"})) << static_cast<int>(c.method);
    EXPECT_EQ(o.Position(), (Vector3{6, 0, 0}));
    EXPECT_TRUE(agent.updateRotation && !agent.isOnOffMeshLink());
    runtime_.DestroyNow(o);
  }
}

TEST_F(AvatarTest, TheOrbitCameraZoomsTurnsAndFollowsItsPivot) {
  EXPECT_FLOAT_EQ(Pax::Orbit::ClampAngle(-370, -360, 360), -10);
  EXPECT_FLOAT_EQ(Pax::Orbit::ClampAngle(10, 30, 80), 30);
  float vel = 0, at = 0;
  // 300 frames are 5 seconds, many times the smoothing time of 0.3.
  for (int i = 0; i < 300; ++i) at = Engine::SmoothDamp(at, 10, vel, 0.3f, kDt);
  EXPECT_NEAR(at, 10, 1e-3);
  vel = 0;
  // A plain damp would head down from 350 to 10; the angle version treats 10 as 370.
  EXPECT_LT(Engine::SmoothDampAngle(350, 10, vel, 0.3f, kDt), 350 + 20);
  EXPECT_GT(Engine::SmoothDampAngle(350, 10, vel, 0.3f, kDt), 350);  // the short way, up through 360

  SceneObject& pivot = runtime_.CreateObject("Pivot");
  pivot.SetPosition({1, 2, 3});
  SceneObject& o = runtime_.CreateObject("Orbit");
  o.SetRotation(Quaternion::Euler(10, 40, 0));
  auto& cam = o.AddComponent<Pax::TestCamer>();
  cam.pivot = pivot;
  Frame();
  EXPECT_NEAR(cam.targetX, 40, 1e-3);
  EXPECT_FLOAT_EQ(cam.targetY, 30);  // the pitch clamped to the limits
  // Twenty notches at 1 each would take the distance from 10 to 30; maxDistance stops it at 15.
  for (int i = 0; i < 20; ++i) {
    inject().Scroll({0, -1});
    Frame();
  }
  EXPECT_FLOAT_EQ(cam.targetDistance, 15);
  inject().Key(static_cast<int>(MouseButtonKey(1)), true);
  inject().MouseMove({100, 0});
  Frame();
  inject().MouseMove({100, 0});  // held still: no more turning
  // 4 seconds give the damped angle and distance time to settle on their targets.
  Frame(240);
  EXPECT_NEAR(cam.targetX, 40 + 100 * 0.1f * 250 * 0.02f, 1e-3);
  EXPECT_NEAR(cam.x, cam.targetX, 0.01f);
  EXPECT_NEAR(cam.distance, 15, 0.01f);
  Vector3 expected = Quaternion::Euler(cam.y, cam.x, 0) * Vector3{0, 0, -cam.distance} + Vector3{1, 2, 3};
  EXPECT_NEAR((o.Position() - expected).Length(), 0, 1e-4);
  EXPECT_NEAR((o.Position() - pivot.Position()).Length(), 15, 0.01f);
}

TEST_F(AvatarTest, TheDebugButtonOpensTheScriptsWindow) {
  Pax::Test& t = runtime_.CreateObject("Debug").AddComponent<Pax::Test>();
  t.Click();  // before the scripts: nothing
  std::vector<std::string> calls;
  App::QVNativeCallLua::instance().ShowUI = [&](std::string name, std::vector<App::ScriptObject> args) {
    // The argument is read as a 64-bit integer; a call without one, or with another type, would
    // throw.
    calls.push_back(name + " " + std::to_string(std::get<std::int64_t>(args.at(0))));
  };
  t.Click();
  EXPECT_EQ(calls, std::vector<std::string>{"UIARDebug 11"});
}

}  // namespace
