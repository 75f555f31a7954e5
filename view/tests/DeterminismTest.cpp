// The view reads the battle and never writes into it: every sample record replays to the same
// trace, byte for byte, with the view attached (one render frame per logic frame, and one per
// two) and without it.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/driver/BattleTrace.h"
#include "view/BattleView.h"
#include "view/tests/ViewTestSupport.h"

namespace {

using namespace GameView;

// Plays each JSON sample record three times, once bare and once for either render rate, and
// compares traces and results with the bare run. Replay builds a new battle per run, hooks up the
// trace before any logic runs and reads the view's counters once the battle is over. Those
// counters, with the sound journal, show that the view really drew and played something, so equal
// traces cannot come from a view that stayed idle.
class DeterminismTest : public ViewTests::ViewTest {
 protected:
  struct Run {
    std::string trace, result;
    int views = 0, effectsMade = 0, rendered = 0;
  };
  // A renderEvery of 0 leaves all three view pointers null, which gives the bare reference run.
  // The manager is declared before them and so is destroyed after them, which keeps the reference
  // held through attached valid.
  Run Replay(const std::string& record, int renderEvery) {
    Run run;
    Game::GameManager manager;
    manager.Init();
    Game::TraceInto(manager, run.trace);
    std::unique_ptr<GameViewManager> view;
    std::unique_ptr<Game::CameraManager> camera;
    std::unique_ptr<BattleView> attached;
    if (renderEvery > 0) {
      view = std::make_unique<GameViewManager>();
      view->Init();
      camera = std::make_unique<Game::CameraManager>();
      camera->Init();
      attached = std::make_unique<BattleView>(manager, *view, camera.get(), renderEvery);
      // Keeps the largest number of views seen at one time, because the list may have shrunk again
      // by the end of the battle.
      attached->onRendered = [&] { run.views = std::max(run.views, static_cast<int>(view->lsViewOjb.size())); };
    }
    run.result = manager.RunGameLogic(record, -1, false);
    if (view) {
      // The pools belong to the view, so their counts are taken before the return destroys it.
      for (auto& [name, pool] : view->dicEffectCache) run.effectsMade += pool.MadeCount();
      run.rendered = attached->RenderedFrames();
    }
    return run;
  }
};

TEST_F(DeterminismTest, EveryRecordTracesTheSameWithAndWithoutTheView) {
  int records = 0, effects = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ViewTests::SampleData() / "records")) {
    if (entry.path().extension() != ".json") continue;
    ++records;
    const std::string record = ViewTests::ReadFile(entry.path());
    const Run bare = Replay(record, 0);
    ASSERT_FALSE(bare.trace.empty());
    for (int every : {1, 2}) {
      const Run viewed = Replay(record, every);
      EXPECT_TRUE(viewed.trace == bare.trace) << entry.path().filename() << " rendering every " << every;
      EXPECT_EQ(viewed.result, bare.result) << entry.path().filename();
      EXPECT_GE(viewed.views, 2) << entry.path().filename();
      EXPECT_GT(viewed.rendered, 0);
      effects += viewed.effectsMade;
    }
  }
  EXPECT_GE(records, 7);
  EXPECT_GT(effects, 0) << "the view made effects on the way";
  EXPECT_GT(Engine::AudioJournal::Entries().size(), 0u) << "and played sounds";
}

}  // namespace
