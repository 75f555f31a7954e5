// The AR session manager on the world fakes: the support and readiness checks, opening, the
// marker and the tap that places the content, swipe steps, closing, and the facade's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/native/AndroidBridgeUtil.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/tests/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "input/touch/ARTouchMove.h"
#include "input/touch/ARUtils.h"
#include "platform/scenes/ARManager.h"
#include "platform/scenes/ARSessionManager.h"

namespace {

using namespace Engine;
using namespace Engine::World;
using Pax::ARSessionManager;
using Pax::ARStatus;

// Builds the scene the session manager works on: a recording bridge that answers the camera
// permission, a canvas with one button for taps on the UI, the session, the raycast, plane and
// point cloud managers, and a model parked on a shelf. A test sets the fakes' answers, calls
// Manager or Open, then steps frames and reads the recorded calls, casts and statuses. The raw
// pointers refer to objects that the runtime owns.
class ARTest : public EngineTests::EngineTest {
 protected:
  ARTest() {
    auto fake = std::make_unique<RecordingBridge>();
    // The runtime takes ownership on the next line, so the raw pointer is taken before the move.
    bridge_ = fake.get();
    runtime_.SetBridge(std::move(fake));
    App::AndroidBridgeUtil::Reset();
    Camera(true);
    runtime_.screen().SetResolution(1280, 720, false);
    SceneObject& canvas = runtime_.CreateObject("Canvas");
    canvas.AddComponent<UI::Canvas>();
    SceneObject& es = runtime_.CreateObject("EventSystem");
    events_ = &es.AddComponent<UI::EventSystem>();
    es.AddComponent<UI::StandaloneInputModule>();  // reads the injected touches
    SceneObject& button = runtime_.CreateObject("Button");
    UI::RectOf(button).SetParent(&canvas, false);
    UI::RectOf(button).SetSizeDelta({100, 100});
    // Offsets run from the canvas centre: 640 - 500 = 140 and 360 - 250 = 110.
    UI::RectOf(button).SetAnchoredPosition({-500, -250});  // at (140, 110) on the screen
    button.AddComponent<UI::Image>();
    button_ = &button.AddComponent<UI::Button>();

    session_ = &runtime_.CreateObject("AR Session").AddComponent<ARSession>();
    camera_ = &runtime_.CreateObject("AR Camera");
    SceneObject& origin = runtime_.CreateObject("AR Origin");
    ray_ = &origin.AddComponent<ARRaycastManager>();
    planes_ = &origin.AddComponent<ARPlaneManager>();
    clouds_ = &origin.AddComponent<ARPointCloudManager>();
    plane_ = &runtime_.CreateObject("Plane");
    cloud_ = &runtime_.CreateObject("Cloud");
    planes_->trackables = {*plane_};
    clouds_->trackables = {*cloud_};
    planesHolder_ = &runtime_.CreateObject("Planes");
    content_ = &runtime_.CreateObject("Content");
    marker_ = &runtime_.CreateObject("Marker");
    shelf_ = &runtime_.CreateObject("Shelf");
    model_ = &runtime_.CreateObject("Model");
    model_->SetParent(shelf_, false);
    // A transform unlike the defaults, so that the closing test can tell a true restore from a
    // reset.
    model_->SetLocalPosition({1, 2, 3});
    model_->SetLocalScale({2, 2, 2});
    model_->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  }
  ~ARTest() override {
    // Static state outlives the fixture and would reach the next test.
    Game::ARUtils::isTouchUI = false;
    App::AndroidBridgeUtil::Reset();
  }

  void Camera(bool granted) { bridge_->SetAnswer(std::string(App::AndroidBridgeUtil::kUtilClass) + ".CheckCameraEnable", granted); }

  // The manager set up as a scene would, then created.
  ARSessionManager& Manager() {
    SceneObject& o = runtime_.CreateObject("ARSessionManager");
    // Inactive while the fields are filled in, so that the manager starts with its scene
    // references already set.
    o.SetActive(false);
    mover_ = &o.AddComponent<Game::ARTouchMove>();
    arrow_ = &o.AddComponent<Pax::KScreenEdgeArrowDirection>();
    ARSessionManager& m = o.AddComponent<ARSessionManager>();
    m.session = *session_;
    m.m_RaycastManager = *ray_;
    m.m_ARPlaneManager = *planes_;
    m.m_ARPointCloudManager = *clouds_;
    m.center = *marker_;
    m.contentTransform = *content_;
    m.planesTransform = *planesHolder_;
    m.arCamera = *camera_;
    m.onARStatus = [this](std::int32_t s) { statuses_.push_back(s); };
    o.SetActive(true);
    return m;
  }
  // A supported, open session with the model handed over and a plane 3 units away under the centre.
  ARSessionManager& Open() {
    Camera(true);
    ARSessionManager& m = Manager();
    // The support check that starts with the manager needs these frames before opening is asked
    // for.
    Frame(2);
    m.SetContent(*model_, [this] { ++shown_; });
    m.OpenAR();
    Frame(2);
    EXPECT_TRUE(m.IsOpenAR);
    // Scripted only once the session is open, so the time with hits starts counting at the
    // caller's next frame.
    ray_->scriptedHits = {{{{0, 0, 3}, Quaternion::Euler(0, 30, 0)}, 3}};
    return m;
  }
  void Tap(Vector2 at) {
    // Press and release fall in separate frames, so the manager sees a touch begin and then end.
    inject().TouchBegin(0, at);
    Frame();
    inject().TouchEnd(0, at);
    Frame();
  }
  InputInjector& inject() { return runtime_.input().Injector(); }

  RecordingBridge* bridge_ = nullptr;
  UI::EventSystem* events_ = nullptr;
  UI::Button* button_ = nullptr;
  ARSession* session_ = nullptr;
  SceneObject *camera_ = nullptr, *plane_ = nullptr, *cloud_ = nullptr, *planesHolder_ = nullptr, *content_ = nullptr,
              *marker_ = nullptr, *shelf_ = nullptr, *model_ = nullptr;
  ARRaycastManager* ray_ = nullptr;
  ARPlaneManager* planes_ = nullptr;
  ARPointCloudManager* clouds_ = nullptr;
  Game::ARTouchMove* mover_ = nullptr;
  Pax::KScreenEdgeArrowDirection* arrow_ = nullptr;
  std::vector<std::int32_t> statuses_;
  int shown_ = 0;
};

TEST_F(ARTest, TheSupportCheckNeedsTheCameraAndASupportingDevice) {
  struct Case {
    bool camera;
    ARSessionState device;
    bool supported;
  };
  // NeedsInstall counts as supported here: the install itself waits for OpenAR.
  const Case cases[] = {{false, ARSessionState::Ready, false},
                        {true, ARSessionState::Unsupported, false},
                        {true, ARSessionState::NeedsInstall, true},
                        {true, ARSessionState::Ready, true}};
  for (const Case& c : cases) {
    Camera(c.camera);
    session_->availability = c.device;
    session_->calls.clear();
    logs_.clear();
    // Switched off by hand, so that finding it active afterwards proves that a supported check
    // switched it on.
    ray_->sceneObject().SetActive(false);
    ARSessionManager& m = Manager();
    EXPECT_EQ(Pax::IARSessionManager::Instance.Get(), &m);
    Frame(2);
    EXPECT_EQ(m.isSupportAR, c.supported) << static_cast<int>(c.device);
    EXPECT_EQ(m.IsCameraPermissionGranted(), c.camera);  // the camera's answer, not a constant
    // A refused camera ends the check early: the device is not asked, the missing support is not
    // logged, and the AR camera object stays active.
    EXPECT_EQ(session_->calls.size(), c.camera ? 1u : 0u);
    EXPECT_EQ(Logged(LogLevel::Info, "Your device does not support AR."), c.camera && !c.supported);
    EXPECT_EQ(ray_->sceneObject().ActiveSelf(), c.supported);
    EXPECT_FALSE(session_->sceneObject().ActiveSelf() && c.camera);
    EXPECT_EQ(camera_->ActiveSelf(), !c.camera);
    // The cases with a granted camera switched this object off; the next case needs it on to see
    // that again.
    camera_->SetActive(true);
    runtime_.DestroyNow(m.sceneObject());
  }
  Camera(true);
  ARSessionManager& m = Manager();
  std::vector<bool> answers;
  // Asked for on top of the check the manager runs by itself, the answer still arrives exactly
  // once.
  m.CheckARSupport([&](bool ok) { answers.push_back(ok); });
  Frame(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ARTest, OpeningRunsTheReadinessCheckFirstAndInstallsWhenNeeded) {
  Camera(true);
  session_->availability = ARSessionState::NeedsInstall;
  ARSessionManager& m = Manager();
  Frame(2);
  m.OpenAR();
  // Opening is not immediate: the readiness check runs over the next frames and opens the session
  // when it succeeds.
  EXPECT_FALSE(m.IsOpenAR);
  Frame(2);
  EXPECT_TRUE(Logged(LogLevel::Info, "_CheckAROtherSupport   NeedsInstall"));
  EXPECT_TRUE(Logged(LogLevel::Info, "Attempting install..."));
  EXPECT_TRUE(Logged(LogLevel::Info, "Starting AR session..."));
  EXPECT_TRUE(m.isReady && m.IsOpenAR);
  EXPECT_EQ(m.arStatus, ARStatus::ARStart);
  EXPECT_EQ(statuses_, std::vector<std::int32_t>{1});
  EXPECT_TRUE(session_->sceneObject().ActiveSelf() && camera_->ActiveSelf());
  EXPECT_TRUE(ray_->Enabled() && planes_->Enabled() && clouds_->Enabled());
  // The support check asked for the availability; opening went on to the install without asking
  // again.
  EXPECT_EQ(session_->calls, (std::vector<std::string>{"CheckAvailability", "Install"}));
  m.OpenAR();  // already open: nothing
  EXPECT_EQ(statuses_.size(), 1u);

  // An install that fails leaves the session closed and calls nothing back.
  m.CloseAR();
  // Cleared so that the second opening has to pass the readiness check again.
  m.isReady = false;
  session_->availability = ARSessionState::NeedsInstall;
  session_->afterInstall = ARSessionState::Unsupported;
  // Opening did not ask for the availability itself, as the calls above show, so the test
  // refreshes it here.
  session_->CheckAvailability();
  Frame(2);
  std::vector<bool> answers;
  m.CheckAROtherSupport([&](bool ok) { answers.push_back(ok); });
  m.OpenAR();
  Frame(3);
  EXPECT_FALSE(m.IsOpenAR || m.isReady);
  EXPECT_TRUE(answers.empty());
}

TEST_F(ARTest, ATapPlacesTheContentOnlyAfterHalfASecondOfHitsAndNotFromTheUI) {
  ARSessionManager& m = Open();
  // Hidden by hand, to show that a frame with a hit brings the plane back.
  plane_->SetActive(false);
  Frame();
  EXPECT_EQ(marker_->Position(), (Vector3{0, 0, 3}));
  EXPECT_TRUE(plane_->ActiveSelf() && cloud_->ActiveSelf() && planesHolder_->ActiveSelf());
  EXPECT_EQ(ray_->casts.back().screenPoint, (Vector2{640, 360}));
  Tap({640, 360});  // within the first half second
  EXPECT_FALSE(m.anchor);
  // Thirty frames at 60 per second bring the time with hits past the half second.
  Frame(30);
  inject().TouchBegin(0, {140, 110});  // on the button, which the press selects
  Frame();
  EXPECT_EQ(events_->currentSelectedGameObject(), &button_->sceneObject());
  inject().TouchEnd(0, {140, 110});
  Frame();
  EXPECT_FALSE(m.anchor) << "a tap that began on the UI placed the content";
  // The button is still selected after its release; this clears it, so that the next tap does not
  // count as one on the UI.
  events_->SetSelectedGameObject(nullptr);
  // The tap is away from the centre, yet the anchor lands on the centre ray's hit at (0, 0, 3).
  Tap({900, 500});
  ASSERT_TRUE(m.anchor);
  SceneObject& anchor = *m.anchor;
  // A handle turns false once its object is destroyed, which the last line of this test relies on.
  Handle<SceneObject> firstAnchor = anchor;
  EXPECT_EQ(anchor.Parent(), content_);
  EXPECT_EQ(anchor.Position(), (Vector3{0, 0, 3}));
  EXPECT_EQ(m.displayRoot->Parent(), &anchor);
  EXPECT_EQ(model_->Parent(), m.displayRoot.Get());
  EXPECT_TRUE(model_->ActiveInHierarchy());
  // A hit 3 units away gives 0.6; the one at 10 units below gives 1.
  EXPECT_FLOAT_EQ(m.DisplayScale(), 0.6f);
  EXPECT_FLOAT_EQ(m.displayRoot->LocalScale().x, 0.6f);
  EXPECT_FALSE(plane_->ActiveSelf() || cloud_->ActiveSelf() || planesHolder_->ActiveSelf());
  EXPECT_FALSE(ray_->Enabled() || planes_->Enabled() || clouds_->Enabled());
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(m.arStatus, ARStatus::ARSetModel);
  EXPECT_EQ(statuses_, (std::vector<std::int32_t>{1, 3}));
  std::size_t casts = ray_->casts.size();
  Frame(3);
  EXPECT_EQ(ray_->casts.size(), casts);  // placed: no more raycasts

  m.hit.distance = 10;  // a second placement, farther away
  m.CreateAnchor();
  Frame();
  EXPECT_FLOAT_EQ(m.DisplayScale(), 1);
  EXPECT_FALSE(firstAnchor);  // the earlier anchor is gone
}

TEST_F(ARTest, SwipeStepsScaleAndMoveTheContentAndClosingPutsItBack) {
  ARSessionManager& m = Open();
  Frame(40);
  Tap({900, 500});
  ASSERT_TRUE(m.anchor);
  // A known start, so the ten steps give 0.5 * 1.03^10 = 0.672.
  m.SetDisplayScale(0.5f);
  for (int i = 0; i < 10; ++i) mover_->onMoveCallback.Raise({1, 0});
  EXPECT_NEAR(m.DisplayScale(), 0.5 * std::pow(1.03, 10), 1e-4);
  EXPECT_NEAR(m.displayRoot->LocalScale().y, m.DisplayScale(), 1e-6);
  mover_->onMoveCallback.Raise({0, 1});
  EXPECT_NEAR(m.displayRoot->LocalPosition().z, m.DisplayScale() * 0.08f, 1e-6);  // 0.672 x 0.08
  EXPECT_EQ(m.arStatus, ARStatus::ARSetModel);  // steps report 4 without changing the status
  // Ten scale steps and one move step, each reported as 4.
  EXPECT_EQ(std::count(statuses_.begin(), statuses_.end(), 4), 11);
  // A real swipe through the touch mover: right from the centre.
  float before = m.DisplayScale();
  inject().TouchBegin(0, {640, 360});
  Frame();
  // The three moves cover 60, 20 and 20 pixels but make two steps, hence 1.03 squared below.
  for (float x : {700.0f, 720.0f, 740.0f}) {
    inject().TouchMove(0, {x, 360});
    Frame();
  }
  inject().TouchEnd(0, {740, 360});
  Frame();
  EXPECT_NEAR(m.DisplayScale(), before * 1.03f * 1.03f, 1e-5);

  m.CloseAR();
  Frame();
  EXPECT_EQ(m.arStatus, ARStatus::ARNon);
  EXPECT_FALSE(m.IsOpenAR || m.anchor || m.display);
  EXPECT_EQ(model_->Parent(), shelf_);
  EXPECT_FALSE(model_->ActiveSelf());
  EXPECT_EQ(model_->LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(model_->LocalScale(), (Vector3{2, 2, 2}));
  // The stored yaw of 90 degrees turns +z into +x; comparing a direction avoids comparing
  // quaternion components, where q and -q are the same rotation.
  Vector3 forward = model_->LocalRotation() * Vector3{0, 0, 1};
  EXPECT_NEAR(forward.x, 1, 1e-5);
  EXPECT_EQ(m.displayRoot->Parent(), content_);
  EXPECT_EQ(session_->calls.back(), "Reset");
  EXPECT_FALSE(session_->sceneObject().ActiveSelf() || camera_->ActiveSelf());
  int steps = static_cast<int>(statuses_.size());
  mover_->onMoveCallback.Raise({1, 0});  // closed: steps do nothing
  EXPECT_EQ(static_cast<int>(statuses_.size()), steps);
}

TEST_F(ARTest, TheFacadeForwardsOrAnswersItsDefaults) {
  SceneObject& o = runtime_.CreateObject("ARManager");
  Pax::ARManager& ar = o.AddComponent<Pax::ARManager>();
  EXPECT_EQ(Pax::ARManager::Instance.Get(), &ar);
  // With no session manager set, the facade answers by itself: false, scale 1, no content and no
  // anchor.
  EXPECT_FALSE(Pax::ARManager::IsSupportAR() || ar.IsInit() || ar.IsOpenAR() || ar.IsCameraPermissionGranted());
  EXPECT_FLOAT_EQ(ar.DisplayScale(), 1);
  EXPECT_FLOAT_EQ(ar.DisplayScaleRate(), 1);
  EXPECT_EQ(ar.GetContent(), nullptr);
  EXPECT_EQ(ar.Anchor(), nullptr);
  ar.OpenAR();
  // Without a manager the content is not taken over, so the model stays on its shelf.
  ar.SetContent(*model_, {});
  EXPECT_EQ(model_->Parent(), shelf_);

  ARSessionManager& m = Open();
  EXPECT_EQ(m.screenEdgeArrowDirection.Get(), arrow_);  // kept for the scripts
  ar.arSessionManager = m;
  EXPECT_TRUE(Pax::ARManager::IsSupportAR() && ar.IsInit() && ar.IsOpenAR() && ar.IsCameraPermissionGranted());
  EXPECT_EQ(ar.GetContent(), model_);
  // The rate 0 stands for the scale 0.05, not for 0; at the other end the rate 1 stands for the
  // scale 1.
  ar.SetDisplayScaleRate(0);
  EXPECT_FLOAT_EQ(ar.DisplayScale(), 0.05f);
  ar.SetDisplayScale(1);
  EXPECT_FLOAT_EQ(ar.DisplayScaleRate(), 1);
  std::vector<std::int32_t> seen;
  ar.SetOnARStatus([&](std::int32_t s) { seen.push_back(s); });
  ar.CloseAR();
  EXPECT_FALSE(ar.IsOpenAR());
  runtime_.DestroyNow(o);
  EXPECT_EQ(Pax::ARManager::Instance.Get(), nullptr);
}

}  // namespace
