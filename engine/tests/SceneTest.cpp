// Scene loads: single and additive loads, objects kept across loads, failing builders.
#include "engine/tests/EngineTest.h"

#include <gmock/gmock.h>

namespace EngineTests {
namespace {

using Engine::Handle;
using Engine::LoadMode;
using Engine::Scene;
using Engine::SceneObject;
using ::testing::ElementsAre;

using SceneTest = EngineTest;

// Finds another object of its scene in its creation hook.
class Looker : public Engine::Component {
 public:
  // Looks once and stores the answer, because by the time the test can look, the partner exists in
  // any case.
  void OnCreate() override { sawPartner = runtime().Find("partner") != nullptr; }
  bool sawPartner = false;
};

// Listens to scene loads while enabled.
class LoadListener : public Engine::Component {
 public:
  // Keeps a pointer to the caller's journal, so the journal must outlive the component. The tests
  // pass the fixture's own.
  explicit LoadListener(std::vector<std::string>& journal) : journal_(&journal) {}
  void OnEnable() override {
    // Subscribes anew at each enable, and OnDisable cancels it. The pair must stay matched, or a
    // listener enabled twice could write each load twice.
    loaded_ = runtime().SceneLoaded().Subscribe([this](const Scene& scene, LoadMode mode) {
      journal_->push_back("loaded " + scene.Name() + (mode == LoadMode::Single ? " single" : " additive"));
    });
  }
  void OnDisable() override { loaded_.Cancel(); }

 private:
  std::vector<std::string>* journal_;
  Engine::Subscription loaded_;
};

TEST_F(SceneTest, ASingleLoadReplacesTheScenesAndKeepsWhatWasKept) {
  runtime_.AddScene("Battle", [&](Engine::Runtime& rt) {
    rt.CreateObject("arena").AddComponent<Recorder>(journal_);
  });
  SceneObject& old = runtime_.CreateObject("old");
  old.AddComponent<Recorder>(journal_);
  SceneObject& kept = runtime_.CreateObject("kept");
  kept.AddComponent<Recorder>(journal_);
  kept.AddComponent<LoadListener>(journal_);
  // Moves the object out of Main into the KeptAcrossLoads scene, so that replacing Main does not
  // touch it.
  runtime_.KeepAcrossLoads(kept);
  Handle<SceneObject> hOld = old, hKept = kept;
  // Lets the creation and start hooks of the first objects run now, so that after the clear the
  // journal begins with the events of the load.
  Frame();
  journal_.clear();

  runtime_.LoadScene("Battle");
  EXPECT_TRUE(hOld);  // loads happen at the start of the next frame
  Frame();
  EXPECT_FALSE(hOld);
  EXPECT_TRUE(hKept);
  EXPECT_EQ(runtime_.ActiveScene().Name(), "Battle");
  // The scene of kept objects is not counted: with Battle loaded and an object still kept, the
  // count is 1.
  EXPECT_EQ(runtime_.SceneCount(), 1);
  EXPECT_EQ(kept.scene().Name(), "KeptAcrossLoads");
  // The old scene goes, the new one is built and created, then the notification, then starts.
  EXPECT_THAT(std::vector(journal_.begin(), journal_.begin() + 6),
              ElementsAre("old.OnDisable", "old.OnDestroy", "arena.OnCreate", "arena.OnEnable", "loaded Battle single",
                          "arena.OnStart"));
  EXPECT_NE(runtime_.Find("arena"), nullptr);
  EXPECT_NE(runtime_.Find("kept"), nullptr);
}

TEST_F(SceneTest, AnAdditiveLoadKeepsTheActiveSceneAndItsObjects) {
  runtime_.AddScene("Overlay", [](Engine::Runtime& rt) { rt.CreateObject("hud"); });
  runtime_.CreateObject("player");
  // Not kept across loads, and it needs no keeping: an additive load destroys nothing, so it is
  // still subscribed when the notification comes.
  runtime_.CreateObject("listener").AddComponent<LoadListener>(journal_);
  runtime_.LoadScene("Overlay", LoadMode::Additive);
  Frame();
  EXPECT_THAT(journal_, ElementsAre("loaded Overlay additive"));
  EXPECT_EQ(runtime_.SceneCount(), 2);
  // The new scene is counted but does not become the active one, unlike after a single load.
  EXPECT_EQ(runtime_.ActiveScene().Name(), "Main");
  ASSERT_NE(runtime_.Find("hud"), nullptr);
  EXPECT_EQ(runtime_.Find("hud")->scene().Name(), "Overlay");
  EXPECT_NE(runtime_.Find("player"), nullptr);
}

TEST_F(SceneTest, ASceneIsBuiltWholeBeforeAnyOfItsObjectsIsCreated) {
  runtime_.AddScene("Level", [](Engine::Runtime& rt) {
    // The looker is made before its partner on purpose. If hooks ran as each object was made, Find
    // would return null here.
    rt.CreateObject("looker").AddComponent<Looker>();
    rt.CreateObject("partner");
  });
  runtime_.LoadScene("Level");
  Frame();
  // Stops the test on null, because the next line follows the pointer.
  ASSERT_NE(runtime_.Find("looker"), nullptr);
  EXPECT_TRUE(runtime_.Find("looker")->GetComponent<Looker>()->sawPartner);
}

TEST_F(SceneTest, AnObjectKeptWhileItsSceneIsBuiltRunsAtOnce) {
  runtime_.AddScene("Level", [&](Engine::Runtime& rt) {
    SceneObject& service = rt.CreateObject("service");
    service.AddComponent<Recorder>(journal_);
    // Keeping takes the object out of the scene under construction, so its hooks no longer wait
    // for the builder to finish.
    rt.KeepAcrossLoads(service);
  });
  runtime_.LoadScene("Level");
  Frame();
  EXPECT_THAT(std::vector(journal_.begin(), journal_.begin() + 3),
              ElementsAre("service.OnCreate", "service.OnEnable", "service.OnStart"));
}

TEST_F(SceneTest, ADisabledListenerHearsNoLoads) {
  runtime_.AddScene("A");
  auto& listener = runtime_.CreateObject("listener").AddComponent<LoadListener>(journal_);
  // Without this the first load would destroy the listener together with Main, and the later steps
  // would have no object to switch.
  runtime_.KeepAcrossLoads(listener.sceneObject());
  runtime_.LoadScene("A");
  Frame();
  // Runs OnDisable, which cancels the subscription, so the second of the three loads leaves no
  // entry.
  listener.SetEnabled(false);
  runtime_.LoadScene("A");
  Frame();
  listener.SetEnabled(true);
  runtime_.LoadScene("A");
  Frame();
  EXPECT_THAT(journal_, ElementsAre("loaded A single", "loaded A single"));
}

TEST_F(SceneTest, BadLoadsAndKeepsAreRefused) {
  // An unknown name is refused by the call itself, before any frame runs.
  EXPECT_THROW(runtime_.LoadScene("Nowhere"), std::invalid_argument);
  SceneObject& parent = runtime_.CreateObject("parent");
  SceneObject& child = runtime_.CreateObject("child");
  child.SetParent(&parent);
  // Refused with a logged warning and no exception; the child stays in Main under its parent.
  runtime_.KeepAcrossLoads(child);
  EXPECT_EQ(child.scene().Name(), "Main");
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "'child' is not a root object"));
}

TEST_F(SceneTest, AFailingBuilderIsLoggedAndTheSceneStillLoads) {
  runtime_.AddScene("Broken", [](Engine::Runtime& rt) {
    rt.CreateObject("made");
    // Thrown after one object was made, to show that what the builder had finished by then is
    // kept.
    throw std::runtime_error("missing asset");
  });
  runtime_.LoadScene("Broken");
  Frame();
  // The log names the scene and carries the text of the exception. The exception itself does not
  // leave Frame.
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "building scene Broken failed: missing asset"));
  EXPECT_NE(runtime_.Find("made"), nullptr);
}

}  // namespace
}  // namespace EngineTests
