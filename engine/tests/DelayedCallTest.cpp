// Delayed and repeating calls of components: when they run, their order, cancelling them.
#include "engine/DelayedCalls.h"

#include <gmock/gmock.h>

#include <limits>

#include "engine/tests/EngineTest.h"

namespace EngineTests {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

using Caller = Stepper;

// Gives each test one caller component whose hooks and calls write numbered lines into the shared
// journal.
class DelayedCallTest : public EngineTest {
 protected:
  DelayedCallTest() {
    runtime_.time().SetTargetFrameRate(50);  // 20 ms frames
    caller_ = &runtime_.CreateObject("caller").AddComponent<Caller>(journal_);
  }
  // Empties the journal and returns its lines without those of the frame hooks, so each check sees
  // only the calls made since the one before.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (auto& line : std::exchange(journal_, {})) {
      if (line.find(" fixed") == line.npos && line.find(" frame") == line.npos && line.find(" late") == line.npos)
        calls.push_back(line);
    }
    return calls;
  }
  Caller* caller_;
};

TEST_F(DelayedCallTest, ACallRunsInTheRoutinesPhaseOfItsDueFrame) {
  // 0.1 s is five frames of 20 ms, so four frames must pass in silence.
  caller_->Invoke("load", 0.1, caller_->Noting("load"));
  EXPECT_TRUE(caller_->IsInvoking("load"));
  Frame(4);
  EXPECT_THAT(Calls(), ::testing::IsEmpty());
  Frame();
  // Reads the journal itself to see the call between the frame and late hooks; Calls() above has
  // already emptied it of the first four frames.
  EXPECT_THAT(journal_, ElementsAre("5 fixed", "5 frame", "5 load", "5 late"));
  EXPECT_FALSE(caller_->IsInvoking("load"));
}

TEST_F(DelayedCallTest, ACallMadeDuringAFrameRunsNoSoonerThanTheNext) {
  // The outer call runs in frame 1 and notes nothing. The inner one has no delay either, yet must
  // wait for frame 2.
  caller_->Invoke("outer", 0, [this] { caller_->Invoke("inner", 0, caller_->Noting("inner")); });
  Frame(3);
  EXPECT_THAT(Calls(), ElementsAre("2 inner"));
}

TEST_F(DelayedCallTest, DueCallsRunInDueOrderAndRepeatersAtMostOnceAFrame) {
  // Scheduled out of due order on purpose, so that running them in the order they were made would
  // fail.
  caller_->Invoke("c", 0.3, caller_->Noting("c"));
  caller_->Invoke("a", 0.1, caller_->Noting("a"));
  caller_->InvokeRepeating("tick", 0, 0.05, caller_->Noting("tick"));
  caller_->Invoke("b", 0.2, caller_->Noting("b"));
  clock_->Advance(300ms);
  runtime_.Tick();  // capped at 1/3 s, so everything is due
  EXPECT_THAT(Calls(), ElementsAre("1 tick", "1 a", "1 b", "1 c"));
  Frame(3);  // the repeater catches up one call a frame: due 0.05, 0.10, 0.15
  EXPECT_THAT(Calls(), ElementsAre("2 tick", "3 tick", "4 tick"));
}

TEST_F(DelayedCallTest, CancellingAndDestroyingEndCallsButDisablingDoesNot) {
  caller_->InvokeRepeating("tick", 0, 0.02, caller_->Noting("tick"));
  caller_->Invoke("once", 0.04, caller_->Noting("once"));
  caller_->Invoke("other", 0.04, caller_->Noting("other"));
  // Cancelling by name ends this call alone: "other", due at the same 0.04 s, still runs in frame
  // 2 although the component is disabled.
  caller_->CancelInvoke("once");
  caller_->SetEnabled(false);
  Frame(2);
  EXPECT_THAT(Calls(), ElementsAre("1 tick", "2 tick", "2 other"));
  caller_->CancelInvoke();
  Frame();
  EXPECT_THAT(Calls(), ::testing::IsEmpty());

  // A fresh repeater, due in the very next frame, so the silence after DestroyNow can only come
  // from the destruction.
  caller_->InvokeRepeating("tick", 0, 0.02, caller_->Noting("tick"));
  runtime_.DestroyNow(*caller_);
  Frame();
  EXPECT_THAT(Calls(), ::testing::IsEmpty());
}

// The routine holds the caller by reference across its wait, so the caller must outlive it or stop
// it first.
Engine::Routine Sleeps(Caller& caller, double seconds) {
  co_await Engine::WaitSeconds(seconds);
  caller.Note("woke");
}

// Delays beyond what nanoseconds can count mean "not for ages", never "at once".
TEST_F(DelayedCallTest, AVeryLongDelayIsNotDueSoon) {
  // Even the smallest, 1e10 s, is 1e19 ns, more than the 9.2e18 or so a signed 64-bit count can
  // hold.
  for (double seconds : {1e10, 1e300, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(seconds);
    caller_->Invoke("later", seconds, caller_->Noting("later"));
    caller_->InvokeRepeating("again", 0, seconds, caller_->Noting("again"));
    caller_->StartRoutine(Sleeps(*caller_, seconds));
    Frame(3);
    // Only the repeater's first run, with delay 0, may show. The frame number grows from pass to
    // pass, so just the end of the line is compared.
    EXPECT_THAT(Calls(), ElementsAre(::testing::EndsWith(" again")));
    // Ends what this pass left waiting, so the next delay starts with nothing pending.
    caller_->CancelInvoke();
    caller_->StopAllRoutines();
  }
}

TEST_F(DelayedCallTest, ACallMayCancelItselfAndBadIntervalsAreRefused) {
  // The call removes itself while it is running; the two frames after it must stay silent.
  caller_->InvokeRepeating("self", 0, 0.02, [this] {
    caller_->Note("self");
    caller_->CancelInvoke("self");
  });
  Frame(3);
  EXPECT_THAT(Calls(), ElementsAre("1 self"));
  EXPECT_THROW(caller_->InvokeRepeating("bad", 0, -1, [] {}), std::invalid_argument);
  // The refused call must not have been registered before the throw.
  EXPECT_FALSE(caller_->IsInvoking("bad"));
}

}  // namespace
}  // namespace EngineTests
