// Weak handles: null once their object is destroyed, slot reuse, casts, one runtime at a time.
#include "engine/Handle.h"

#include "engine/tests/EngineTest.h"

namespace EngineTests {
namespace {

using Engine::Handle;
using Engine::SceneObject;

// Two unrelated component types: a handle to a Marker must not cast to Other, although both are
// Components.
class Marker : public Engine::Component {};
class Other : public Engine::Component {};

using HandleTest = EngineTest;

TEST_F(HandleTest, ReadsAsNullOnceDestroyedAndDeadHandlesCompareEqual) {
  SceneObject& a = runtime_.CreateObject("a");
  SceneObject& b = runtime_.CreateObject("b");
  Handle<SceneObject> ha = a, hb = b;
  Handle<Marker> marker = a.AddComponent<Marker>();
  EXPECT_TRUE(ha);
  EXPECT_NE(ha, hb);
  EXPECT_EQ(ha, Handle<SceneObject>(a));

  runtime_.DestroyNow(a);
  EXPECT_FALSE(ha);
  EXPECT_EQ(ha.Get(), nullptr);
  EXPECT_FALSE(marker);  // its components die with it
  EXPECT_TRUE(ha == nullptr);
  EXPECT_THROW(ha->Name(), Engine::MissingObject);

  // Equality goes by what handles resolve to now, not by what they once pointed at: ha and hb
  // differed above, and match once both objects are gone. A default handle joins them.
  runtime_.DestroyNow(b);
  EXPECT_EQ(ha, hb);  // both dead
  EXPECT_EQ(Handle<SceneObject>(), ha);
}

TEST_F(HandleTest, AReusedSlotIsNotTheOldObject) {
  Handle<SceneObject> old = runtime_.CreateObject("old");
  runtime_.DestroyNow(*old);
  Frame();  // memory freed, slot free for the next object
  std::vector<Handle<SceneObject>> fresh;
  // Eight new objects give the freed slot a chance to be taken again, and no new handle may equal
  // the old one.
  for (int i = 0; i < 8; ++i) fresh.push_back(runtime_.CreateObject("new"));
  EXPECT_FALSE(old);
  for (auto& h : fresh) EXPECT_NE(h, old);
}

TEST_F(HandleTest, ConvertsToBaseAndCastsToDerived) {
  SceneObject& o = runtime_.CreateObject();
  Handle<Marker> marker = o.AddComponent<Marker>();
  Handle<Engine::Component> base = marker;
  EXPECT_EQ(base, marker);
  EXPECT_EQ(base.As<Marker>().Get(), marker.Get());
  // A cast to the wrong type gives a null handle instead of throwing.
  EXPECT_FALSE(base.As<Other>());
}

TEST_F(HandleTest, ASecondRuntimeIsRefusedAndLeavesTheFirstWhole) {
  Engine::ManualClock* clock;
  EXPECT_THROW(Engine::Runtime second(ManualOptions(clock)), std::logic_error);
  EXPECT_EQ(&Engine::Runtime::Current(), &runtime_);
  struct Looping : Engine::Component {};
  auto& host = runtime_.CreateObject().AddComponent<Looping>();
  struct Forever {
    static Engine::Routine Run() {
      // The endless loop suspends at its first wait, so StartRoutine returns. A running routine
      // shows that the refused runtime did not disturb the first one's routines.
      for (;;) co_await Engine::NextFrame();
    }
  };
  EXPECT_TRUE(host.StartRoutine(Forever::Run()).Running());
}

TEST(HandleAcrossRuntimes, AHandleFromAnEndedRuntimeStaysNull) {
  Engine::ManualClock* clock;
  // Outlives the first runtime, so it still holds what that one gave it when the second hands out
  // its own objects.
  Handle<SceneObject> kept;
  {
    Engine::Runtime first(ManualOptions(clock));
    kept = first.CreateObject("first");
  }
  Engine::Runtime second(ManualOptions(clock));
  for (int i = 0; i < 4; ++i) second.CreateObject("second");
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace EngineTests
