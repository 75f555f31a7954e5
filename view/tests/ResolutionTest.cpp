// Frame rate and resolution levels.
#include <gtest/gtest.h>

#include "engine/tests/EngineTest.h"
#include "view/GameResolutionManager.h"

namespace {

using GameView::GameResolutionManager;

// Checks how a resolution manager picks screen size and frame rate from two script hooks, at
// construction for fixed levels and by measuring for the adaptive one. Time comes from a clock the
// tests move by hand, so call rates are exact. The recorded screen size is static and outlives a
// manager, so the constructor clears the flag before each test.
class ResolutionTest : public EngineTests::EngineTest {
 protected:
  ResolutionTest() {
    GameResolutionManager::bOriginal = false;
    runtime_.screen().SetResolution(1080, 2340, true);
    clock_->Advance(Engine::Time::FromSeconds(1));
  }
  void Levels(int level, int fps) {
    // The hooks must be set before a manager is constructed, since a fixed level takes effect
    // there.
    GameResolutionManager::ScriptHooks() = {[level] { return level; }, [fps] { return fps; }};
  }
  // Calls Update `calls` times a second for `seconds` seconds of real time.
  void Run(GameResolutionManager& m, int calls, double seconds, std::uint32_t startFrame = 30) {
    const int n = static_cast<int>(calls * seconds);
    for (int i = 0; i < n; ++i) {
      m.Update(nullptr, startFrame + static_cast<std::uint32_t>(i));
      clock_->Advance(Engine::Time::FromSeconds(1.0 / calls));
    }
  }
  Engine::Resolution Now() { return runtime_.screen().CurrentResolution(); }
};

TEST_F(ResolutionTest, FixedLevelsCutTheRecordedScreenOnceAndSetTheFrameRate) {
  Levels(2, 30);
  GameResolutionManager quarter;
  // Level 2 divides by four: 1080 / 4 = 270 and 2340 / 4 = 585.
  EXPECT_EQ(Now().width, 270);
  EXPECT_EQ(Now().height, 585);
  EXPECT_EQ(runtime_.time().TargetFrameRate(), 30);
  Levels(3, 60);
  GameResolutionManager half;  // a later battle: from the recorded size, not from 270 x 585
  EXPECT_EQ(Now().width, 540);
  EXPECT_EQ(Now().height, 1170);
  EXPECT_EQ(GameResolutionManager::originalWidth, 1080);
  Levels(7, 60);
  GameResolutionManager other;
  // Level 7 changes nothing, so the width of the previous manager stays.
  EXPECT_EQ(Now().width, 540);
}

TEST_F(ResolutionTest, TheAdaptiveLevelHalvesOnceWhenTheDeviceKeeps25OrFewer) {
  struct Case {
    int fps, calls;
    int width;  // after the first period
  } cases[] = {{60, 25, 540}, {60, 26, 1080}, {30, 10, 1080}};
  // At a target of 60, 25 calls a second still halve the width and 26 do not. A target of 30 never
  // starts the decision, however slow the calls.
  for (const Case& c : cases) {
    runtime_.screen().SetResolution(1080, 2340, true);
    Levels(1, c.fps);
    GameResolutionManager m;
    Run(m, c.calls, 3.5);
    EXPECT_EQ(Now().width, c.width) << c.fps << " " << c.calls;
    Run(m, 5, 7);  // no later decision
    EXPECT_EQ(Now().width, c.width);
    EXPECT_EQ(m.bChangeResolution, c.fps == 60);
  }
}

TEST_F(ResolutionTest, MeasuringStartsAtLogicFrame30) {
  Levels(1, 60);
  GameResolutionManager m;
  Run(m, 10, 5, 0);  // frames 0 .. 49 with 10 calls a second: starts at 30
  EXPECT_TRUE(m.bStartRecord);
  // Frames 30 to 49 are 20 calls at 10 a second, too short for a decision.
  EXPECT_FALSE(m.bChangeResolution) << "only 2 s measured";
}

}  // namespace
