// The component lifecycle: the order of the hooks in a frame, starts, and destruction.
#include "engine/tests/EngineTest.h"

#include <gmock/gmock.h>

namespace EngineTests {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One fixed step a frame: 50 frames a second, fixed steps of 0.02 s.
class LifecycleTest : public EngineTest {
 protected:
  // The exact journals below rest on this rate: with another one a frame could hold no fixed step,
  // or several.
  LifecycleTest() { runtime_.time().SetTargetFrameRate(50); }
  // On an active object this writes OnCreate and OnEnable to the journal before it returns; on an
  // inactive one it writes nothing yet.
  Recorder& Add(SceneObject& o) { return o.AddComponent<Recorder>(journal_); }
  // Empties the journal as it reads it, so each check sees just the hooks run since the last Take.
  std::vector<std::string> Take() { return std::exchange(journal_, {}); }
};

// Runs a function from one of its hooks, once.
class Trigger : public Engine::Component {
 public:
  std::function<void(Trigger&)> onStart, onFrame, onLateFrame;
  void OnStart() override { Run(onStart); }
  void OnFrame() override { Run(onFrame); }
  void OnLateFrame() override { Run(onLateFrame); }

 private:
  // The function is moved to a local before the call, which makes it run once and lets it destroy
  // this component's object or set a new function while it is still running. An empty function is
  // skipped.
  void Run(std::function<void(Trigger&)>& f) {
    if (auto once = std::exchange(f, nullptr)) once(*this);
  }
};

TEST_F(LifecycleTest, AFrameRunsEveryHookInOrder) {
  SceneObject& a = runtime_.CreateObject("a");
  Add(a);
  SceneObject& b = runtime_.CreateObject("b");
  Add(b);
  EXPECT_THAT(Take(), ElementsAre("a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable"));
  Frame();
  // Each phase goes through both objects before the next phase begins, and the starts come before
  // the first fixed step. The second frame has no OnStart.
  EXPECT_THAT(Take(), ElementsAre("a.OnStart", "b.OnStart", "a.OnFixedStep", "b.OnFixedStep", "a.OnFrame", "b.OnFrame",
                                  "a.OnLateFrame", "b.OnLateFrame"));
  Frame();
  EXPECT_THAT(Take(), ElementsAre("a.OnFixedStep", "b.OnFixedStep", "a.OnFrame", "b.OnFrame", "a.OnLateFrame",
                                  "b.OnLateFrame"));
}

TEST_F(LifecycleTest, ObjectsMadeInsideHooksStartBeforeTheirFirstStep) {
  SceneObject& a = runtime_.CreateObject("a");
  Add(a);
  auto& trigger = a.AddComponent<Trigger>();
  // Made in OnStart: created at once, started in the same round of starts, then every step.
  trigger.onStart = [&](Trigger&) { Add(runtime_.CreateObject("early")); };
  // Made in OnFrame: no OnFrame this frame; OnStart before the late frame, then OnLateFrame.
  trigger.onFrame = [&](Trigger&) { Add(runtime_.CreateObject("late")); };
  Take();
  Frame();
  // late is made by a's OnFrame, so its OnCreate and OnEnable fall between the OnFrame of a and of
  // early. It missed this frame's fixed step and OnFrame, yet starts in time for OnLateFrame.
  EXPECT_THAT(Take(), ElementsAre("a.OnStart", "early.OnCreate", "early.OnEnable", "early.OnStart", "a.OnFixedStep",
                                  "early.OnFixedStep", "a.OnFrame", "late.OnCreate", "late.OnEnable", "early.OnFrame",
                                  "late.OnStart", "a.OnLateFrame", "early.OnLateFrame", "late.OnLateFrame"));
}

TEST_F(LifecycleTest, CreationWaitsForAnActiveObjectAndStartRunsOnce) {
  SceneObject& parent = runtime_.CreateObject("parent");
  parent.SetActive(false);
  SceneObject& child = runtime_.CreateObject("child");
  child.SetParent(&parent);
  Recorder& r = Add(child);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  Frame();
  EXPECT_THAT(Take(), IsEmpty());

  parent.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("child.OnCreate", "child.OnEnable"));
  // Disabling and enabling before the first frame runs both hooks at once, but leaves one OnStart
  // to come.
  r.SetEnabled(false);
  r.SetEnabled(true);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "child.OnEnable", "child.OnStart", "child.OnFixedStep",
                                  "child.OnFrame", "child.OnLateFrame"));
  parent.SetActive(false);
  Frame();
  // A second activation runs OnEnable alone: OnCreate and OnStart have had their one turn. The
  // frame run while inactive adds nothing.
  parent.SetActive(true);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "child.OnEnable", "child.OnFixedStep", "child.OnFrame",
                                  "child.OnLateFrame"));
}

// Activates another object from its OnEnable: the inner activation runs all its hooks inside the
// outer one, which then goes on with the rest of its own tree.
class Activator : public Engine::Component {
 public:
  // Holds a plain pointer, so the other object has to be alive whenever this one is enabled.
  explicit Activator(SceneObject& other) : other_(&other) {}
  void OnEnable() override { other_->SetActive(true); }

 private:
  SceneObject* other_;
};

TEST_F(LifecycleTest, AnActivationInsideAnActivationRunsItsHooksInside) {
  SceneObject& a = runtime_.CreateObject("a");
  a.SetActive(false);
  SceneObject& b = runtime_.CreateObject("b");
  b.SetActive(false);
  SceneObject& a1 = runtime_.CreateObject("a1");
  a1.SetParent(&a);
  SceneObject& a2 = runtime_.CreateObject("a2");
  a2.SetParent(&a);
  SceneObject& b1 = runtime_.CreateObject("b1");
  b1.SetParent(&b);
  SceneObject& b2 = runtime_.CreateObject("b2");
  b2.SetParent(&b);
  for (SceneObject* o : {&a1, &a2, &b, &b1, &b2}) Add(*o);
  // Added after a1's Recorder, so a1.OnEnable is written first. Then b's whole tree runs, and a2
  // follows once b2 is done.
  a1.AddComponent<Activator>(b);
  a.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a1.OnCreate", "a1.OnEnable", "b.OnCreate", "b.OnEnable", "b1.OnCreate",
                                  "b1.OnEnable", "b2.OnCreate", "b2.OnEnable", "a2.OnCreate", "a2.OnEnable"));
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  SceneObject& o = runtime_.CreateObject("o");
  Recorder& r = Add(o);
  r.SetEnabled(false);
  // A whole frame passes with the component disabled, and its OnStart stays pending. Take then
  // drops what was written so far.
  Frame();
  Take();
  r.SetEnabled(true);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("o.OnEnable", "o.OnStart", "o.OnFixedStep", "o.OnFrame", "o.OnLateFrame"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  SceneObject& keep = runtime_.CreateObject("keep");
  Add(keep);
  SceneObject& doomed = runtime_.CreateObject("doomed");
  SceneObject& child = runtime_.CreateObject("child");
  child.SetParent(&doomed);
  Add(doomed);
  Add(child);
  Handle<SceneObject> h = doomed, hc = child;
  Frame();
  Take();
  auto& trigger = keep.AddComponent<Trigger>();
  Frame();  // starts the trigger
  // keep comes before doomed in the frame, so the request is made before doomed.OnFrame. doomed
  // and its child still go through the rest of the frame, and their last hooks come after the late
  // frame.
  trigger.onFrame = [&](Trigger&) {
    runtime_.Destroy(*h);
    EXPECT_TRUE(h);                              // still valid in this frame
    EXPECT_EQ(runtime_.Find("doomed"), nullptr);  // but no longer found
    EXPECT_EQ(runtime_.Find("doomed/child"), nullptr);
  };
  Take();
  Frame();
  EXPECT_THAT(Take(), ElementsAre("keep.OnFixedStep", "doomed.OnFixedStep", "child.OnFixedStep", "keep.OnFrame",
                                  "doomed.OnFrame", "child.OnFrame", "keep.OnLateFrame", "doomed.OnLateFrame",
                                  "child.OnLateFrame", "doomed.OnDisable", "doomed.OnDestroy", "child.OnDisable",
                                  "child.OnDestroy"));
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("keep.OnFixedStep", "keep.OnFrame", "keep.OnLateFrame"));
}

TEST_F(LifecycleTest, AComponentMayDestroyItsOwnObjectNowInsideAHook) {
  SceneObject& a = runtime_.CreateObject("a");
  Recorder& r = Add(a);
  // Added after the Recorder, so a.OnFrame is written before the trigger destroys the object.
  auto& trigger = a.AddComponent<Trigger>();
  SceneObject& b = runtime_.CreateObject("b");
  Add(b);
  Handle<Recorder> hr = r;
  trigger.onFrame = [&](Trigger& self) {
    runtime_.DestroyNow(self.sceneObject());
    EXPECT_FALSE(self.Alive());  // its memory is kept until the frame ends
  };
  Frame();
  EXPECT_FALSE(hr);
  auto journal = Take();
  // The last five entries begin at the frame phase. a's last hooks run inside DestroyNow, before
  // b.OnFrame, and a has no OnLateFrame.
  EXPECT_THAT(std::vector(journal.end() - 5, journal.end()),
              ElementsAre("a.OnFrame", "a.OnDisable", "a.OnDestroy", "b.OnFrame", "b.OnLateFrame"));
}

TEST_F(LifecycleTest, RemovingAComponentLeavesTheOthers) {
  SceneObject& o = runtime_.CreateObject("o");
  Recorder& first = Add(o);
  Handle<Recorder> second = Add(o);
  Frame();
  Take();
  // Destroying a component waits for the end of the frame, like destroying an object. Until then
  // it still steps, which is why each phase below appears twice, while lookups and the count leave
  // it out already.
  runtime_.Destroy(first);
  EXPECT_EQ(o.GetComponent<Recorder>(), second.Get());  // the doomed one is no longer found
  EXPECT_EQ(o.ComponentCount(), 1);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("o.OnFixedStep", "o.OnFixedStep", "o.OnFrame", "o.OnFrame", "o.OnLateFrame",
                                  "o.OnLateFrame", "o.OnDisable", "o.OnDestroy"));
  EXPECT_TRUE(second);
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  struct Failing : Engine::Component {
    void OnFrame() override { throw std::runtime_error("boom"); }
  };
  runtime_.CreateObject("bad").AddComponent<Failing>();
  Add(runtime_.CreateObject("good"));
  Frame();
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "OnFrame of 'bad' failed: boom"));
  EXPECT_THAT(Take(), ::testing::Contains("good.OnLateFrame"));
}

TEST_F(LifecycleTest, ApplicationEventsReachEnabledComponents) {
  Add(runtime_.CreateObject("on"));
  Recorder& off = Add(runtime_.CreateObject("off"));
  off.SetEnabled(false);
  Take();
  runtime_.SetFocus(false);
  runtime_.SetPaused(true);
  runtime_.Quit();
  EXPECT_THAT(Take(), ElementsAre("on.OnFocus(false)", "on.OnPause(true)", "on.OnQuit"));
  EXPECT_TRUE(runtime_.Quitting());
  Frame();
  EXPECT_THAT(Take(), IsEmpty());  // no frame after the quit
}

// What the last hooks make while the runtime ends is ended in its turn, with its own hooks.
TEST(LifecycleAtTheEnd, ObjectsMadeWhileTheRuntimeEndsAreDestroyedWithTheirHooks) {
  struct MakesOnDestroy : Engine::Component {
    explicit MakesOnDestroy(std::vector<std::string>& journal) : journal(&journal) {}
    // Runs while the runtime is being torn down. The new object still gets a Recorder, whose
    // OnDestroy is what the test looks for.
    void OnDestroy() override {
      runtime().CreateObject("made by " + Name()).AddComponent<Recorder>(*journal);
    }
    std::vector<std::string>* journal;
  };
  // Declared outside the block because hooks still write to it while the runtime is destroyed.
  std::vector<std::string> journal;
  {
    Engine::ManualClock* clock;
    Engine::Runtime runtime(ManualOptions(clock));
    runtime.CreateObject("scene object").AddComponent<MakesOnDestroy>(journal);
    SceneObject& kept = runtime.CreateObject("kept object");
    kept.AddComponent<MakesOnDestroy>(journal);
    // One maker lives in the scene and one among the kept objects, so whichever group is ended
    // first, the other's last hooks also make an object that has to be ended.
    runtime.KeepAcrossLoads(kept);
    journal.clear();
  }
  EXPECT_THAT(journal, ::testing::IsSupersetOf({"made by scene object.OnDestroy", "made by kept object.OnDestroy"}));
}

TEST(LifecycleAtTheEnd, AComponentThatRemakesItselfWhenDestroyedCannotHoldTheEndUp) {
  struct Phoenix : Engine::Component {
    // Each Phoenix that is destroyed makes the next, so ending objects until none is left would
    // not finish. The runtime has to give up at some point and say so in one warning.
    void OnDestroy() override { runtime().CreateObject("phoenix").AddComponent<Phoenix>(); }
  };
  Engine::Log::SetConsole(false);
  std::vector<std::string> warnings;
  Engine::Subscription log = Engine::Log::Subscribe([&](std::string_view message, std::string_view, Engine::LogLevel level) {
    // The message is a view, so its text is copied for the check after the runtime is gone.
    if (level == Engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  {
    Engine::ManualClock* clock;
    Engine::Runtime runtime(ManualOptions(clock));
    runtime.CreateObject("phoenix").AddComponent<Phoenix>();
  }
  Engine::Log::SetConsole(true);
  EXPECT_THAT(warnings, ElementsAre(::testing::HasSubstr("dropped without their last hooks")));
}

}  // namespace
}  // namespace EngineTests
