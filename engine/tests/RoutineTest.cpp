// Routines: where each wait ends in the frame, times, predicates, nesting and stopping.
#include "engine/Routine.h"

#include <gmock/gmock.h>

#include "engine/tests/EngineTest.h"

namespace EngineTests {
namespace {

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::SceneObject;
using ::testing::ElementsAre;

using Host = Stepper;

// Only a component starts its routines (StartRoutine checks that it can own one), and only the
// frame pump runs the routine points.
template <class Scheduler>
concept OpenToCallers = requires(Scheduler& s, Engine::Component& c, Routine r) {
  s.Start(c, std::move(r));
} || requires(Scheduler& s) { s.RoutinesPhase(); };
// Both requirements depend on the template parameter, so a member the caller may not reach makes
// the concept false rather than failing to compile. The assertion holds while neither Start nor
// RoutinesPhase can be called from here.
static_assert(!OpenToCallers<Engine::RoutineScheduler>);

// Sets a flag when destroyed: shows a routine's locals die when it stops.
struct Witness {
  // Points at a flag of the test, which has to outlive the routine that holds the Witness.
  bool* destroyed;
  ~Witness() { *destroyed = true; }
};

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() {
    runtime_.time().SetTargetFrameRate(50);  // 20 ms frames, one 20 ms fixed step each
    host_ = &runtime_.CreateObject("host").AddComponent<Host>(journal_);
  }
  std::vector<std::string> Take() { return std::exchange(journal_, {}); }
  Host* host_;
};

// The notes carry the number of the frame they are written in. Started between frames 1 and 2, the
// routine leaves NextFrame in frame 2 between OnFrame and OnLateFrame, and leaves WaitFixedStep in
// frame 3 right after the fixed step's hook.
Routine Waits(Host& host) {
  host.Note("begin");
  co_await Engine::NextFrame();
  host.Note("next frame");
  co_await Engine::WaitEndOfFrame();
  host.Note("end of frame");
  co_await Engine::WaitFixedStep();
  host.Note("fixed step");
  co_await Engine::WaitEndOfFrame();
  host.Note("end of frame");
  // Asked for at the end of frame 3, so it ends with frame 4: a wait for the end of a frame is not
  // met by the end already in progress.
  co_await Engine::WaitEndOfFrame();
  host.Note("end of next frame");
}

TEST_F(RoutineTest, EachWaitEndsInItsPlaceOfTheFrame) {
  Frame();  // the host has started
  Take();
  RoutineHandle routine = host_->StartRoutine(Waits(*host_));
  EXPECT_THAT(Take(), ElementsAre("1 begin"));  // ran at once up to its first wait
  EXPECT_TRUE(routine.Running());
  Frame(3);
  EXPECT_THAT(Take(), ElementsAre("2 fixed", "2 frame", "2 next frame", "2 late", "2 end of frame", "3 fixed",
                                  "3 fixed step", "3 frame", "3 late", "3 end of frame", "4 fixed", "4 frame", "4 late",
                                  "4 end of next frame"));
  EXPECT_FALSE(routine.Running());
}

Routine Sleeper(Host& host, double seconds, bool real) {
  if (real) {
    co_await Engine::WaitRealSeconds(seconds);
  } else {
    co_await Engine::WaitSeconds(seconds);
  }
  host.Note(real ? "real" : "scaled");
}

TEST(RoutineTimes, SecondsFollowTheTimeScaleAndRealSecondsDoNot) {
  struct Case {
    double scale;
    // At scale 0 scaled time stands still, so the scaled sleeper does not wake; real time still
    // reaches 0.1 s in frame 5.
    std::vector<std::string> expected;
  };
  // 0.1 s from frame 0: at scale 1 frame 5 (t = 0.100 exactly), at scale 2 frame 3 (0.12).
  for (const Case& c : {Case{1, {"5 scaled", "5 real"}}, Case{2, {"3 scaled", "5 real"}}, Case{0, {"5 real"}}}) {
    SCOPED_TRACE(c.scale);
    Engine::ManualClock* clock;
    Engine::Runtime runtime(ManualOptions(clock));
    std::vector<std::string> journal;
    runtime.time().SetTargetFrameRate(50);
    runtime.time().SetTimeScale(c.scale);
    Host& host = runtime.CreateObject("host").AddComponent<Host>(journal);
    host.StartRoutine(Sleeper(host, 0.1, false));
    host.StartRoutine(Sleeper(host, 0.1, true));
    for (int i = 0; i < 8; ++i) runtime.RunFrame();
    std::erase_if(journal, [](const std::string& s) { return s.find("scaled") == s.npos && s.find("real") == s.npos; });
    EXPECT_EQ(journal, c.expected);
  }
}

// Runs inside StartRoutine up to its first wait, so the new step length and startStep are set
// before the next frame. The results go to the caller's variables, which must outlive the routine.
Routine CountFixedSteps(Host& host, int steps, std::int64_t& startStep, std::int64_t& endStep, double& endTime) {
  auto& time = host.runtime().time();
  time.SetFixedDeltaTime(0.005);
  startStep = time.FixedStepCount();
  for (int i = 0; i < steps; ++i) co_await Engine::WaitFixedStep();
  endStep = time.FixedStepCount();
  endTime = time.FixedTime();
}

TEST_F(RoutineTest, TheTwelfthFixedStepAfterAChange) {
  runtime_.time().SetTargetFrameRate(60);  // frames of 16.67 ms against fixed steps of 5 ms
  Frame(2);
  std::int64_t start = 0, end = 0;
  double endTime = 0;
  double startTime = runtime_.time().FixedTime();
  host_->StartRoutine(CountFixedSteps(*host_, 12, start, end, endTime));
  // Twelve steps of 5 ms take 60 ms: three frames give 50 ms, the fourth brings it to 66.7 ms. The
  // routine therefore ends within these four frames.
  Frame(4);
  EXPECT_EQ(end - start, 12);
  EXPECT_DOUBLE_EQ(endTime, startTime + 12 * 0.005);
}

// Waiting while the flag is false and waiting until it is true are the same condition, so both
// forms should end at the same point. The flag is taken by reference because the test changes it
// between frames.
Routine Until(Host& host, const bool& flag, bool negate) {
  if (negate) {
    co_await Engine::WaitWhile([&] { return !flag; });
  } else {
    co_await Engine::WaitUntil([&] { return flag; });
  }
  host.Note(negate ? "while done" : "until done");
}

TEST_F(RoutineTest, PredicatesAreCheckedInTheRoutinesPhase) {
  Frame();
  Take();
  bool flag = true;
  host_->StartRoutine(Until(*host_, flag, false));
  EXPECT_THAT(Take(), ElementsAre("1 until done"));  // already true: no wait
  flag = false;
  host_->StartRoutine(Until(*host_, flag, false));
  host_->StartRoutine(Until(*host_, flag, true));
  Frame();
  flag = true;
  Frame();
  // Both routines outlast frame 2, then end in frame 3 in the order they were started, between
  // OnFrame and OnLateFrame.
  EXPECT_THAT(Take(), ElementsAre("2 fixed", "2 frame", "2 late", "3 fixed", "3 frame", "3 until done", "3 while done",
                                  "3 late"));
}

class Download : public Engine::AsyncOperation {
 public:
  bool IsDone() const override { return done; }
  float Progress() const override { return done ? 1.0f : 0.5f; }
  bool done = false;
};

Routine AwaitOperation(Host& host, const Download& download) {
  // Awaited by reference: the operation belongs to the test, which sets done between frames 2 and
  // 3.
  co_await download;
  host.Note("downloaded");
}

TEST_F(RoutineTest, AnAsyncOperationIsAwaitedUntilDone) {
  Download download;
  host_->StartRoutine(AwaitOperation(*host_, download));
  Frame(2);
  download.done = true;
  Frame();
  EXPECT_THAT(Take(), ::testing::Contains("3 downloaded"));
}

Routine Child(Host& host, bool& childLocalDied) {
  // A local of the routine, so the flag tells when the routine's frame is destroyed, whether it
  // ran to its end or was stopped.
  Witness witness{&childLocalDied};
  host.Note("child begins");
  co_await Engine::NextFrame();
  host.Note("child ends");
}

Routine Parent(Host& host, bool& childLocalDied) {
  host.Note("parent begins");
  // Awaiting a Routine starts it at once as a nested one. It counts as running beside its parent,
  // and its parent owns it: stopping the parent destroys it.
  co_await Child(host, childLocalDied);
  host.Note("parent resumes");
  co_await Engine::NextFrame();
}

TEST_F(RoutineTest, ANestedRoutineRunsInsideItsParent) {
  Frame();
  Take();
  bool died = false;
  host_->StartRoutine(Parent(*host_, died));
  EXPECT_THAT(Take(), ElementsAre("1 parent begins", "1 child begins"));
  Frame();
  // The child ends in the routines phase and its parent resumes in the same phase.
  EXPECT_THAT(Take(), ElementsAre("2 fixed", "2 frame", "2 child ends", "2 parent resumes", "2 late"));
  EXPECT_TRUE(died);
}

TEST_F(RoutineTest, StoppingAParentStopsItsNestedRoutineButNotARoutineItAwaits) {
  bool nestedDied = false, ownDied = false;
  RoutineHandle parent = host_->StartRoutine(Parent(*host_, nestedDied));
  EXPECT_EQ(runtime_.routines().RunningCount(), 2u);
  host_->StopRoutine(parent);
  EXPECT_TRUE(nestedDied);
  EXPECT_EQ(runtime_.routines().RunningCount(), 0u);

  struct Awaiting {
    // Awaits a handle instead of a Routine, so it just waits for a routine that the host started
    // on its own. Stopping the waiter leaves that one running. The handle is passed by value and
    // lives in the routine.
    static Routine Run(RoutineHandle other) { co_await other; }
  };
  RoutineHandle own = host_->StartRoutine(Child(*host_, ownDied));
  RoutineHandle waiter = host_->StartRoutine(Awaiting::Run(own));
  host_->StopRoutine(waiter);
  EXPECT_TRUE(own.Running());
  EXPECT_FALSE(ownDied);
  host_->StopAllRoutines();
  EXPECT_TRUE(ownDied);
}

Routine Forever(Host& host, bool& localDied) {
  Witness witness{&localDied};
  for (;;) {
    co_await Engine::NextFrame();
    host.Note("tick");
  }
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentAndTheirLocalsDie) {
  struct Case {
    const char* how;
    std::function<void(Host&)> end;
  };
  for (const Case& c : {Case{"disabled", [](Host& h) { h.SetEnabled(false); }},
                        Case{"object deactivated", [](Host& h) { h.sceneObject().SetActive(false); }},
                        Case{"destroyed now", [](Host& h) { h.runtime().DestroyNow(h); }}}) {
    SCOPED_TRACE(c.how);
    Host& host = runtime_.CreateObject("h").AddComponent<Host>(journal_);
    bool died = false;
    RoutineHandle routine = host.StartRoutine(Forever(host, died));
    Frame();
    c.end(host);
    // The routine and its locals are gone when the ending call returns; no further frame is
    // needed.
    EXPECT_TRUE(died);
    EXPECT_FALSE(routine.Running());
  }
  // Destroyed at the end of the frame: runs to the end of that frame, then stops.
  Host& host = runtime_.CreateObject("late").AddComponent<Host>(journal_);
  bool died = false;
  RoutineHandle routine = host.StartRoutine(Forever(host, died));
  runtime_.Destroy(host.sceneObject());
  EXPECT_TRUE(routine.Running());
  Frame();
  EXPECT_FALSE(routine.Running());
  EXPECT_TRUE(died);
}

Routine DisablesItsOwner(Host& host) {
  co_await Engine::NextFrame();
  // Stops the very routine that is running. It cannot be destroyed in the middle of its code, so
  // the note below is still written, and the next co_await does not return.
  host.SetEnabled(false);
  host.Note("goes on to its next wait");
  co_await Engine::NextFrame();
  host.Note("never");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  RoutineHandle routine = host_->StartRoutine(DisablesItsOwner(*host_));
  Frame(3);
  EXPECT_FALSE(routine.Running());
  auto journal = Take();
  EXPECT_THAT(journal, ::testing::Contains("1 goes on to its next wait"));
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("2 never")));
}

// Waits that are over before they begin still end a routine that has been stopped.
TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtAWaitThatIsAlreadyOver) {
  struct Done : Engine::AsyncOperation {
    bool IsDone() const override { return true; }
    float Progress() const override { return 1; }
  };
  struct Case {
    const char* wait;
    // Plain function pointers take just lambdas without captures, so no routine refers to a
    // closure that is gone. It is also why done is static.
    Routine (*run)(Host&);
  };
  static Done done;
  const Case cases[] = {
      {"a true condition",
       [](Host& host) -> Routine {
         host.SetEnabled(false);
         co_await Engine::WaitUntil([] { return true; });
         host.Note("went on");
       }},
      {"a false while",
       [](Host& host) -> Routine {
         host.SetEnabled(false);
         co_await Engine::WaitWhile([] { return false; });
         host.Note("went on");
       }},
      {"a done operation",
       [](Host& host) -> Routine {
         host.SetEnabled(false);
         co_await done;
         host.Note("went on");
       }},
      {"an ended routine",
       [](Host& host) -> Routine {
         host.SetEnabled(false);
         co_await Engine::RoutineHandle();
         host.Note("went on");
       }},
      {"a nested routine",
       [](Host& host) -> Routine {
         host.SetEnabled(false);
         // The nested routine must not get as far as its first note, since its parent is already
         // stopped when it awaits.
         co_await [](Host& h) -> Routine {
           h.Note("nested ran");
           co_return;
         }(host);
         host.Note("went on");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    // The case before left the host disabled, and StartRoutine would throw on it.
    host_->SetEnabled(true);
    RoutineHandle routine = host_->StartRoutine(c.run(*host_));
    EXPECT_FALSE(routine.Running());
    EXPECT_THAT(Take(), ::testing::IsEmpty());
  }
}

Routine StopsItsParent(Host& host, const RoutineHandle& parent, bool& localDied) {
  Witness witness{&localDied};
  // Stops the parent while this nested routine runs on its behalf, so this one is stopped too and
  // its next wait is its last.
  host.StopRoutine(parent);
  co_await Engine::NextFrame();
  host.Note("nested went on");
}

Routine StoppedByItsNested(Host& host, const RoutineHandle& self, bool& nestedDied) {
  // Gives StartRoutine time to return, so that the caller's parent handle is assigned before the
  // nested routine reads it through the reference.
  co_await Engine::NextFrame();
  co_await StopsItsParent(host, self, nestedDied);
  host.Note("parent went on");
}

TEST_F(RoutineTest, ANestedRoutineThatStopsItsParentStopsWithIt) {
  bool nestedDied = false;
  RoutineHandle parent;
  parent = host_->StartRoutine(StoppedByItsNested(*host_, parent, nestedDied));
  Frame();  // the parent starts its nested routine, which stops the parent at once
  EXPECT_FALSE(parent.Running());
  EXPECT_TRUE(nestedDied);
  Frame(2);
  EXPECT_EQ(runtime_.routines().RunningCount(), 0u);
  EXPECT_THAT(Take(), ::testing::Each(::testing::Not(::testing::HasSubstr("went on"))));
}

Routine Fails(Host& host) {
  co_await Engine::NextFrame();
  host.Note("failing");
  throw std::runtime_error("no such pack");
}

Routine AwaitsFailing(Host& host) {
  // The exception of the nested routine does not come through here: it is logged, and this routine
  // goes on in the same frame.
  co_await Fails(host);
  host.Note("parent goes on");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndWakesItsWaiters) {
  host_->StartRoutine(AwaitsFailing(*host_));
  Frame();
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "routine of host failed: no such pack"));
  EXPECT_THAT(Take(), ::testing::IsSupersetOf({"1 failing", "1 parent goes on"}));
  EXPECT_EQ(runtime_.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCannotStartOnADisabledComponent) {
  bool died = false;
  host_->SetEnabled(false);
  EXPECT_THROW(host_->StartRoutine(Forever(*host_, died)), std::logic_error);
  // Enabled again so that the second throw comes from the inactive object alone.
  host_->SetEnabled(true);
  host_->sceneObject().SetActive(false);
  EXPECT_THROW(host_->StartRoutine(Forever(*host_, died)), std::logic_error);
}

}  // namespace
}  // namespace EngineTests
