// Scene singletons: made on first access under the boot object, placed, replaced and destroyed.
#include "engine/SceneSingleton.h"

#include <gmock/gmock.h>

#include "engine/tests/EngineTest.h"

namespace EngineTests {

// What each service saw when its Init ran.
struct InitRecord {
  // Read while Init runs, so it tells creation apart from the later move under Boot.
  bool hadParent;
  bool wasInstance;
};
// Init has no return value to report through, so the records live outside the class, where the
// tests can read them.
std::vector<InitRecord> inits;
int disposals = 0;

class AudioService : public Engine::SceneSingleton<AudioService> {
 protected:
  void Init() override {
    bool wasInstance = false;
    // Instance() must not be called here (it would make another); look at the object instead.
    wasInstance = sceneObject().GetComponent<AudioService>() == this;
    // The parent has to be read at this moment. Once Instance() has returned, the object is
    // already under Boot, and looking then would not show the order of the two steps.
    inits.push_back({sceneObject().Parent() != nullptr, wasInstance});
  }
  void Dispose() override { ++disposals; }
};

// Has no hooks of its own, so using it next to AudioService leaves the records and the disposal
// count alone.
class NetService : public Engine::SceneSingleton<NetService> {};

namespace {

using Engine::Handle;
using Engine::SceneObject;

class SceneSingletonTest : public EngineTest {
 protected:
  SceneSingletonTest() {
    // GoogleTest builds a new fixture for each test, so exact counts such as one Init hold in
    // whatever order the tests run.
    inits.clear();
    disposals = 0;
  }
};

TEST_F(SceneSingletonTest, TheFirstAccessMakesBootAndTheServiceUnderIt) {
  AudioService& audio = AudioService::Instance();
  SceneObject* boot = runtime_.Find("Boot");
  ASSERT_NE(boot, nullptr);
  EXPECT_EQ(audio.sceneObject().Name(), "AudioService");
  EXPECT_EQ(audio.sceneObject().Parent(), boot);
  EXPECT_EQ(boot->scene().Name(), "KeptAcrossLoads");
  // Compares addresses, so a second object with the same name would not pass.
  EXPECT_EQ(&AudioService::Instance(), &audio);

  NetService& net = NetService::Instance();
  EXPECT_EQ(net.sceneObject().Parent(), boot);  // the same Boot
  EXPECT_EQ(boot->ChildCount(), 2);
  // The three are Boot, AudioService and NetService. A second Boot or a stray helper object would
  // raise the count.
  EXPECT_EQ(runtime_.FindAllWithTag("Untagged").size(), 3u);
}

TEST_F(SceneSingletonTest, InitRunsInsideCreationBeforeTheMoveUnderBoot) {
  AudioService::Instance();
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_FALSE(inits[0].hadParent);
  AudioService::Instance();
  EXPECT_EQ(inits.size(), 1u);
}

// A scene's objects run nothing while it is built; a service made then is still ready at once.
TEST_F(SceneSingletonTest, AServiceMadeWhileASceneIsBuiltIsReadyWhenInstanceReturns) {
  std::size_t initsWhenReturned = 0;
  runtime_.AddScene("Title", [&](Engine::Runtime&) {
    AudioService::Instance();
    // Taken inside the builder, because a count read after the frame would be 1 even if Init had
    // been put off until the scene was complete.
    initsWhenReturned = inits.size();
  });
  runtime_.LoadScene("Title");
  // LoadScene only asks for the load; the builder runs in this frame.
  Frame();
  EXPECT_EQ(initsWhenReturned, 1u);
  // Still one record after the load, so finishing the scene did not run Init a second time.
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_FALSE(inits[0].hadParent);
  EXPECT_EQ(AudioService::Instance().sceneObject().Parent(), runtime_.Find("Boot"));
  EXPECT_EQ(AudioService::Instance().sceneObject().scene().Name(), "KeptAcrossLoads");
}

TEST_F(SceneSingletonTest, AServicePlacedInTheSceneIsFoundAndStaysPut) {
  SceneObject& placed = runtime_.CreateObject("PlacedByHand");
  AudioService& mine = placed.AddComponent<AudioService>();
  // Instance() adopts the component that already exists, which is why no Boot appears and the
  // object keeps its place without a parent.
  EXPECT_EQ(&AudioService::Instance(), &mine);
  EXPECT_EQ(runtime_.Find("Boot"), nullptr);
  EXPECT_EQ(mine.sceneObject().Parent(), nullptr);
  EXPECT_EQ(inits.size(), 1u);

  // It lives and dies with its scene.
  runtime_.AddScene("Next");
  runtime_.LoadScene("Next");
  // The single load takes PlacedByHand away with its scene, as the object was never kept across
  // loads.
  Frame();
  AudioService& fresh = AudioService::Instance();
  // Checked by name, not by address, since the new component may be allocated where the destroyed
  // one was.
  EXPECT_NE(fresh.sceneObject().Name(), "PlacedByHand");
  EXPECT_NE(runtime_.Find("Boot"), nullptr);
}

TEST_F(SceneSingletonTest, ASecondComponentRunsInitButIsNotTheInstance) {
  AudioService& first = AudioService::Instance();
  auto& second = runtime_.CreateObject("extra").AddComponent<AudioService>();
  EXPECT_EQ(inits.size(), 2u);
  EXPECT_EQ(&AudioService::Instance(), &first);
  EXPECT_NE(&second, &first);
}

TEST_F(SceneSingletonTest, DestroySelfThenAccessGivesAFreshInstance) {
  AudioService& first = AudioService::Instance();
  // A handle can still be asked after the object is gone, which a plain reference does not allow.
  Handle<AudioService> old = first;
  first.DestroySelf();
  // Dispose has run by the time DestroySelf returns, while the object itself lasts until the frame
  // ends.
  EXPECT_EQ(disposals, 1);
  AudioService& second = AudioService::Instance();  // same frame: the doomed one is not found
  EXPECT_NE(&second, &first);
  EXPECT_EQ(inits.size(), 2u);
  Frame();
  EXPECT_FALSE(old);
  EXPECT_EQ(&AudioService::Instance(), &second);
  // Boot held the doomed and the new service for a moment; after the frame just the new one is
  // left.
  EXPECT_EQ(runtime_.Find("Boot")->ChildCount(), 1);
}

TEST_F(SceneSingletonTest, AnInstanceDestroyedOtherwiseIsReplaced) {
  AudioService& first = AudioService::Instance();
  runtime_.DestroyNow(first.sceneObject());
  AudioService& second = AudioService::Instance();
  // Tests that the new instance is alive. Its address proves nothing here, because the first one's
  // memory is already free for reuse.
  EXPECT_TRUE(Handle<AudioService>(second));
  EXPECT_EQ(inits.size(), 2u);
  EXPECT_EQ(disposals, 0);  // only DestroySelf disposes
}

TEST_F(SceneSingletonTest, ServicesSurviveSceneLoads) {
  runtime_.AddScene("Battle");
  Handle<AudioService> audio = AudioService::Instance();
  runtime_.LoadScene("Battle");
  Frame();
  // The load was a single one, yet the handle holds, because the service belongs to the
  // KeptAcrossLoads scene.
  EXPECT_TRUE(audio);
  EXPECT_EQ(&AudioService::Instance(), audio.Get());
}

TEST(SceneSingletonAcrossRuntimes, ANewRuntimeMakesANewInstance) {
  Engine::ManualClock* clock;
  // Declared outside the block so that it outlives the first runtime and can be tested afterwards.
  Handle<NetService> first;
  {
    Engine::Runtime runtime(ManualOptions(clock));
    first = NetService::Instance();
  }
  Engine::Runtime runtime(ManualOptions(clock));
  NetService& second = NetService::Instance();
  EXPECT_FALSE(first);
  // The service must belong to the runtime that is alive now, so nothing cached from the first
  // runtime may be returned.
  EXPECT_EQ(&second.runtime(), &runtime);
}

}  // namespace
}  // namespace EngineTests
