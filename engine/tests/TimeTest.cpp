// Frame time: the manual and the real clock, fixed steps, stalls and the target frame rate.
#include "engine/Time.h"

#include <gmock/gmock.h>

#include "engine/tests/EngineTest.h"

namespace EngineTests {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

class FixedCounter : public Engine::Component {
 public:
  void OnFixedStep() override { ++steps; }
  void OnFrame() override { stepsAtFrame.push_back(steps); }
  int steps = 0;
  std::vector<int> stepsAtFrame;
};

using TimeTest = EngineTest;

TEST_F(TimeTest, SixtyFramesAtSixtyPerSecondAreExactlyOneSecond) {
  auto& time = runtime_.time();
  Frame(60);
  EXPECT_EQ(time.FrameCount(), 60);
  EXPECT_EQ(time.UnscaledNow(), 1s);
  EXPECT_EQ(time.ScaledNow(), 1s);
  EXPECT_EQ(clock_->Now(), 1s);
  // The frames alternate between the two nearest whole nanoseconds of 1/60 s.
  EXPECT_TRUE(time.UnscaledDeltaTime() == 0.016666666 || time.UnscaledDeltaTime() == 0.016666667);
}

TEST_F(TimeTest, FixedStepsAreCutFromScaledTime) {
  auto& counter = runtime_.CreateObject().AddComponent<FixedCounter>();
  auto& time = runtime_.time();
  time.SetTargetFrameRate(50);  // 20 ms frames
  time.SetFixedDeltaTime(0.008);
  Frame(5);  // 100 ms: 12 steps of 8 ms, 4 ms left over
  EXPECT_THAT(counter.stepsAtFrame, ElementsAre(2, 5, 7, 10, 12));
  time.SetTimeScale(0);
  Frame(3);
  EXPECT_EQ(counter.steps, 12);
  EXPECT_EQ(time.DeltaTime(), 0);
  EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 0.02);
  time.SetTimeScale(2);
  Frame();  // 40 ms of scaled time plus the 4 ms left: 5 more steps
  EXPECT_EQ(counter.steps, 17);
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.04);
  EXPECT_EQ(time.FixedStepCount(), 17);
  EXPECT_DOUBLE_EQ(time.FixedTime(), 17 * 0.008);
}

TEST_F(TimeTest, AStallIsCappedForScaledTimeAndFixedSteps) {
  auto& counter = runtime_.CreateObject().AddComponent<FixedCounter>();
  auto& time = runtime_.time();
  Frame();
  clock_->Advance(5s);
  runtime_.Tick();
  EXPECT_NEAR(time.UnscaledDeltaTime(), 5.0, 1e-9);
  EXPECT_NEAR(time.DeltaTime(), 1.0 / 3, 1e-9);
  EXPECT_EQ(counter.steps, 17);  // 1/60 s + 1/3 s of scaled time, in steps of 0.02
  // After a stall the pacing starts again from the late frame.
  Frame();
  EXPECT_NEAR(time.UnscaledDeltaTime(), 1.0 / 60, 1e-9);
}

TEST_F(TimeTest, TheTargetFrameRatePacesFramesAndZeroRunsThemBackToBack) {
  auto& time = runtime_.time();
  time.SetTargetFrameRate(30);
  Frame(3);
  EXPECT_EQ(clock_->Now(), 100ms);
  time.SetTargetFrameRate(0);
  Frame(3);
  EXPECT_EQ(clock_->Now(), 100ms);
  EXPECT_EQ(time.DeltaTime(), 0);
  EXPECT_EQ(time.FrameCount(), 6);
}

TEST_F(TimeTest, BadSettingsAreRefused) {
  auto& time = runtime_.time();
  EXPECT_THROW(time.SetTimeScale(-1), std::invalid_argument);
  EXPECT_THROW(time.SetFixedDeltaTime(0), std::invalid_argument);
  EXPECT_THROW(time.SetMaximumDeltaTime(-0.1), std::invalid_argument);
  EXPECT_EQ(time.TimeScale(), 1);
  EXPECT_DOUBLE_EQ(time.FixedDeltaTime(), 0.02);
}

TEST(RealClock, FramesArePacedByTheRealClock) {
  // Pacing counts from the runtime's making, so the stopwatch starts before it.
  auto start = std::chrono::steady_clock::now();
  Engine::Runtime runtime;
  runtime.time().SetTargetFrameRate(200);
  for (int i = 0; i < 4; ++i) runtime.RunFrame();
  EXPECT_GE(std::chrono::steady_clock::now() - start, 19ms);
  EXPECT_GT(runtime.time().UnscaledTimeSinceStart(), 0.019);
}

}  // namespace
}  // namespace EngineTests
