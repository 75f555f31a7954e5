// The battle camera and the screen shake.
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/step/GameData.h"
#include "view/CameraManager.h"
#include "view/CameraPropery.h"
#include "view/GameViewManager.h"
#include "view/tests/ViewTestSupport.h"

namespace {

using namespace GameView;
using Game::GamePos;

// The steps of each pattern sum to zero, so a finished shake leaves no offset; the 7 in "0,120,7"
// is a third part the parser drops.
constexpr const char* kTable = R"({"pair":["10,0","-10,0"],"lift":["0,120,7","0,-120"],"empty":[]})";

TEST(ShakeManagerTest, PatternsAreIncrementsSummedNewestFirstAndDroppedAfterTheirLastStep) {
  Game::ShakeManager shakes(kTable);
  shakes.AddShake("pair");
  shakes.updateShake();
  EXPECT_EQ(shakes.posShake, (GamePos{10, 0, 0}));
  shakes.AddShake("lift");
  shakes.AddShake("pair");  // the same name twice at once
  // Newest first: the new pair adds 10, lift adds 120 to y, and the first pair takes its last step
  // of -10, so x goes from 10 to 20 and back to 10.
  shakes.updateShake();
  EXPECT_EQ(shakes.posShake, (GamePos{10, 120, 0}));
  shakes.updateShake();
  EXPECT_EQ(shakes.posShake, (GamePos{0, 0, 0}));
  EXPECT_TRUE(shakes.lsShake.empty());
  EXPECT_EQ(shakes.poolShakeData.Stored(), 3u);
  shakes.AddShake("pair");
  shakes.CleanCache();
  EXPECT_EQ(shakes.posShake, (GamePos{0, 0, 0}));
  EXPECT_TRUE(shakes.lsShake.empty());
}

TEST(ShakeManagerTest, AMissingNameOrAnEmptyPatternIsDroppedWithoutAStep) {
  Game::ShakeManager shakes(kTable);
  shakes.AddShake("nosuch");
  shakes.AddShake("empty");
  shakes.updateShake();
  EXPECT_TRUE(shakes.lsShake.empty());
  EXPECT_EQ(shakes.posShake, (GamePos{0, 0, 0}));
}

TEST(ShakeManagerTest, ATableThatDoesNotParseOrABadStepFailsTheConstruction) {
  // In order: two texts that are not complete JSON, a step without a comma, a step with a
  // non-number, a step that is not a string, and a pattern that is not an array.
  for (const char* bad : {"", "{", R"({"a":["1;2"]})", R"({"a":["1,x"]})", R"({"a":[12]})", R"({"a":"1,2"})"}) {
    EXPECT_THROW(Game::ShakeManager{bad}, std::runtime_error) << bad;
  }
}

// Two fighters exist twice, as game objects in data_ and as views in view_, paired by ID. Each
// body is 20000 wide, so a fighter reaches 10000 to either side of its position.
class CameraTest : public ViewTests::ViewTest {
 protected:
  CameraTest() : camera_(std::make_unique<Game::ShakeManager>(kTable)) {
    Game::CameraPropery::Instance().cameraWidth = 102000;
    Game::CameraPropery::Instance().cameraHeigh = 1.5f;
    view_.Init();
    camera_.Init();
    for (std::uint32_t id : {1u, 2u}) {
      auto o = std::make_unique<Game::GameObjData>();
      o->gameObjPropery.uniqueID = id;
      o->gameObjFrameData.ground = Game::Fps::DFT_INT_VALUE1;
      data_.lsGameObj.push_back(std::move(o));
      auto v = std::make_unique<ViewObj>();
      v->uniqueID = id;
      v->szBody = {20000, 22000};
      view_.lsViewOjb.push_back(std::move(v));
    }
  }
  void Place(int ax, int bx, int ay = 0, int by = 0) {
    view_.lsViewOjb[0]->viewPos = {ax, ay, 0};
    view_.lsViewOjb[1]->viewPos = {bx, by, 0};
  }
  float X() { return runtime_.Find("Main Camera")->Position().x; }
  float Y() { return runtime_.Find("Main Camera")->Position().y; }

  GameViewManager view_;
  Game::GameData data_;
  Game::CameraManager camera_;
};

TEST_F(CameraTest, TheFirstMoveJumpsToTheFightersMidpointAndBothCamerasGo) {
  Place(100000, 101000);  // extent 90000 .. 111000
  camera_.Update(view_, data_, 2);
  EXPECT_FLOAT_EQ(X(), 100500 / 12000.0f);
  EXPECT_EQ(runtime_.Find("UpCamera")->Position(), runtime_.Find("Main Camera")->Position());
  EXPECT_FLOAT_EQ(Y(), 1.5f) << "ground -9999 counts as 0";
  EXPECT_FLOAT_EQ(runtime_.Find("Main Camera")->Position().z, -10.0f);
  const Engine::Camera& main = *camera_.myCamera.Get();
  // Half the view's height at 16:9: 102000 x 1080 / (24000 x 1920) is about 2.39. The field of
  // view shows the same height from 10 units away, about 26.9 degrees.
  EXPECT_FLOAT_EQ(main.orthographicSize, 102000.0f * 1080 / (2 * 12000.0f * 1920));
  EXPECT_NEAR(main.fieldOfView, 2 * std::atan(main.orthographicSize / 10) * 180 / 3.14159265f, 1e-3);
  EXPECT_FLOAT_EQ(camera_.upCamera->fieldOfView, main.fieldOfView);
}

TEST_F(CameraTest, TheCameraMovesOnlyWhenTheLogicFrameAdvancesAndDragsBeyondItsDeadZone) {
  Place(100000, 101000);
  camera_.Update(view_, data_, 2);
  const float start = X();
  Place(110000, 111000);  // midpoint 110500, extent 21000: allowance 0.4 * 69000 / 90000
  camera_.Update(view_, data_, 2);
  EXPECT_FLOAT_EQ(X(), start) << "same frame count: no move";
  camera_.Update(view_, data_, 3);
  const float allowance = 0.4f * (90000 - 21000) / 90000.0f;
  // The midpoint sits at 9.208 and the allowance is 0.307, so the camera is dragged from 8.375 to
  // 8.902, stopping at the edge of the allowance.
  EXPECT_FLOAT_EQ(X(), 110500 / 12000.0f - allowance);
  // The midpoint is now 9.125, which is 0.223 from the camera and under the 0.307 allowance.
  Place(109000, 110000);  // within the dead zone of the camera
  camera_.Update(view_, data_, 4);
  EXPECT_FLOAT_EQ(X(), 110500 / 12000.0f - allowance);
}

TEST_F(CameraTest, StageEndsHoldTheViewAndTheShakeShiftsThem) {
  Place(10000, 20000);
  camera_.Update(view_, data_, 2);
  // The midpoint 15000 would show space left of 0, so the view centre is held at half the camera
  // width, 51000.
  EXPECT_FLOAT_EQ(X(), 51000 / 12000.0f);
  camera_.CleanCache();
  camera_.onAddShake("lift");
  camera_.onUpdateShake();
  camera_.shakeManager->posShake.x = 600;
  Place(240000, 245000, 24000, 12000);
  camera_.Update(view_, data_, 3);
  // Held at the far end, 250000 - 51000, and the shake is added after the hold, giving 199600
  // logic units.
  EXPECT_FLOAT_EQ(X(), (250000 - 51000 + 600) / 12000.0f);
  const int centerY = static_cast<int>((24000.0f + 12000.0f) * 0.4f * 0.5f);
  EXPECT_EQ(camera_.centerY, centerY);
  EXPECT_FLOAT_EQ(Y(), (centerY + 120) / 12000.0f + 1.5f);
}

TEST_F(CameraTest, FewerThanTwoViewsDoNotMoveTheCamera) {
  view_.lsViewOjb.pop_back();
  runtime_.Find("Main Camera")->SetPosition({3, 1, -10});
  camera_.Update(view_, data_, 5);
  EXPECT_FLOAT_EQ(X(), 3);
  // The frame count is stored even though the camera stays put.
  EXPECT_EQ(camera_._curFrameCount, 5u);
}

TEST(CameraInitTest, BothCamerasMustExist) {
  Engine::ManualClock* clock = nullptr;
  // A bare runtime in which the battle cameras are not set up, unlike the one the fixture uses.
  Engine::Runtime runtime(EngineTests::ManualOptions(clock));
  Game::CameraManager camera(std::make_unique<Game::ShakeManager>(kTable));
  EXPECT_THROW(camera.Init(), std::runtime_error);
}

}  // namespace
