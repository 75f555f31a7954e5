// The world fakes' own rules: the AR service's timed answers, scripted hits, box raycasts, the
// character body on a flat ground and the navigation queries.
#include <gtest/gtest.h>

#include <memory>

#include "engine/tests/EngineTest.h"
#include "engine/world/ARSession.h"
#include "engine/world/ARTracking.h"
#include "engine/world/CharacterController.h"
#include "engine/world/Journal.h"
#include "engine/world/NavMesh.h"
#include "engine/world/Physics.h"

namespace {

using namespace Engine;
using namespace Engine::World;

class WorldTest : public EngineTests::EngineTest {};

// Awaits the availability check in a routine and keeps the state and the frame number it resumed
// with, so the test can compare both after the fact; doneAt stays -1 until then.
class Waiter : public Component {
 public:
  Routine Check(ARSession& session) {
    auto op = session.CheckAvailability();
    co_await *op;
    seen = session.state();
    doneAt = runtime().time().FrameCount();
  }
  ARSessionState seen = ARSessionState::None;
  std::int64_t doneAt = -1;
};

TEST_F(WorldTest, TheAvailabilityCheckAnswersAfterItsFramesEvenOnAnInactiveObject) {
  SceneObject& so = runtime_.CreateObject("AR Session");
  ARSession& session = so.AddComponent<ARSession>();
  session.availability = ARSessionState::NeedsInstall;
  session.checkFrames = 3;
  Waiter& waiter = runtime_.CreateObject("W").AddComponent<Waiter>();
  Frame();
  so.SetActive(false);
  std::int64_t start = runtime_.time().FrameCount();
  // The session's object is already inactive, while the routine runs on the waiter's own active
  // object, so only the check itself has to go on without its object.
  waiter.StartRoutine(waiter.Check(session));
  EXPECT_EQ(session.state(), ARSessionState::CheckingAvailability);
  Frame(3);
  EXPECT_EQ(waiter.seen, ARSessionState::NeedsInstall);
  EXPECT_EQ(waiter.doneAt, start + 3);
  session.afterInstall = ARSessionState::SessionTracking;
  session.checkFrames = 0;
  session.Install();
  EXPECT_EQ(session.state(), ARSessionState::SessionTracking);  // 0 frames: over at once
  session.Reset();
  EXPECT_EQ(session.state(), ARSessionState::Ready);
  EXPECT_EQ(session.calls, (std::vector<std::string>{"CheckAvailability", "Install", "Reset"}));
  EXPECT_EQ(ARSessionStateName(ARSessionState::NeedsInstall), "NeedsInstall");
}

TEST_F(WorldTest, TheRaycasterAnswersItsScriptedHitsOnlyWhileEnabled) {
  ARRaycastManager& ray = runtime_.CreateObject("Ray").AddComponent<ARRaycastManager>();
  ray.scriptedHits = {{{{1, 0, 3}, {}}, 3, TrackableType::PlaneWithinPolygon}, {{}, 5, TrackableType::FeaturePoint}};
  // Filled with three entries beforehand: the sizes checked below show that each call replaces the
  // list's old content, also when it finds nothing.
  std::vector<ARRaycastHit> hits{{}, {}, {}};
  EXPECT_TRUE(ray.Raycast({640, 360}, hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].distance, 3);
  ray.SetEnabled(false);
  EXPECT_FALSE(ray.Raycast({1, 2}, hits));
  EXPECT_TRUE(hits.empty());
  // The call made while disabled is recorded as well.
  ASSERT_EQ(ray.casts.size(), 2u);
  EXPECT_EQ(ray.casts[1].screenPoint, (Vector2{1, 2}));
}

TEST_F(WorldTest, RaycastsFindTheNearestEnabledBox) {
  // The list is static and outlives a test, so it is emptied before the casts are counted.
  Physics::casts.clear();
  auto box = [&](const char* name, Vector3 at, Vector3 size) -> BoxCollider& {
    SceneObject& o = runtime_.CreateObject(name);
    o.SetPosition(at);
    BoxCollider& c = o.AddComponent<BoxCollider>();
    c.size = size;
    return c;
  };
  // Centre -0.5 and height 1 put the floor's top at y = 0; the raft spans y 0 to 2.
  box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  BoxCollider& raft = box("Raft", {0, 1, 0}, {2, 2, 2});
  RaycastHit hit;
  // The direction has length 2 but is normalised, so the distance is in world units: 5 - 2 = 3.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -2, 0}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 3);  // the raft's top, before the floor
  EXPECT_EQ(hit.collider->Name(), "Raft");
  raft.SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 5);
  // The floor's top is 5 away, just past the limit of 4.9.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.9f));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {}, hit));  // no direction
  ASSERT_TRUE(Physics::Raycast({0, -0.2f, 0}, {1, 0, 0}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 0);  // from inside
  // Misses count too, even the one without a direction, because a cast is recorded before its
  // arguments are checked.
  EXPECT_EQ(Physics::casts.size(), 6u);
  runtime_.DestroyNow(raft.sceneObject());
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(WorldTest, TheBodyStandsOnItsGround) {
  SceneObject& o = runtime_.CreateObject("Body");
  CharacterController& body = o.AddComponent<CharacterController>();
  body.Move({1, 0, 0});
  EXPECT_TRUE(body.isGrounded);  // scripted
  body.groundHeight = 0;
  body.Move({0, 2, 0});
  EXPECT_FALSE(body.isGrounded);
  // From y = 2 this would end at -3; the ground at 0 stops it, while the sideways part is kept.
  body.Move({0, -5, 1});
  EXPECT_TRUE(body.isGrounded);
  EXPECT_EQ(o.Position(), (Vector3{1, 0, 1}));
  EXPECT_EQ(body.moves.size(), 3u);
  // With three moves already recorded, the list fills before the loop ends; the older half is
  // dropped then, and the last three moves land on top of the kept half.
  for (std::size_t i = 0; i < kJournalLimit; ++i) body.Move({});
  EXPECT_EQ(body.moves.size(), kJournalLimit / 2 + 3);  // bounded: the older half went
  EXPECT_EQ(body.moves.back(), Vector3{});
}

TEST_F(WorldTest, NavigationQueriesAndTheAgentsWalk) {
  SceneObject& land = runtime_.CreateObject("Land");
  land.AddComponent<NavMeshSurface>().size = {10, 10};  // x and z from -5 to 5
  SceneObject& pool = runtime_.CreateObject("Pool");
  pool.SetPosition({20, -1, 0});
  NavMeshSurface& water = pool.AddComponent<NavMeshSurface>();
  water.size = {4, 4};
  water.area = NavMesh::GetAreaFromName("Swim");
  EXPECT_EQ(water.area, 3);
  NavMeshHit hit;
  // The pool lies at y = -1, so this point is 1 above it, beyond the 0.1 allowed; the next one is
  // only 0.05 off.
  EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, hit, 0.1f, 1 << 3));
  EXPECT_TRUE(NavMesh::SamplePosition({20, -1.05f, 0}, hit, 0.1f, 1 << 3));
  // The mask is the area's bit: area 3 gives 1 << 3 = 8.
  EXPECT_EQ(hit.mask, 8);
  // The side x = 5 is 1 away and z = 5 is 4 away, so x wins.
  ASSERT_TRUE(NavMesh::FindClosestEdge({4, 0, 1}, hit, 1 << 0));
  EXPECT_EQ(hit.position, (Vector3{5, 0, 1}));  // from inside, out to the nearest side
  EXPECT_FLOAT_EQ(hit.distance, 1);
  // The pool's near side is at x = 20 - 2 = 18, much closer than the land's at 5, and the answer
  // takes the pool's height.
  ASSERT_TRUE(NavMesh::FindClosestEdge({17, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_EQ(hit.position, (Vector3{18, -1, 0}));
  EXPECT_FALSE(NavMesh::FindClosestEdge({0, 0, 0}, hit, 1 << 2));

  SceneObject& a = runtime_.CreateObject("Agent");
  NavMeshAgent& agent = a.AddComponent<NavMeshAgent>();
  agent.speed = 6;  // 0.1 a frame
  Frame();
  agent.SetDestination({1, 0, 0});
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 1);
  // Five frames at 0.1 leave half of the one unit.
  Frame(5);
  EXPECT_NEAR(agent.remainingDistance(), 0.5f, 1e-4);
  agent.PutOnLink({0.5f, 0, 0}, {0.5f, 2, 0});
  agent.autoTraverseOffMeshLink = false;
  Frame();
  EXPECT_TRUE(agent.isOnOffMeshLink());  // it waits for its mover
  agent.CompleteOffMeshLink();
  EXPECT_EQ(a.Position(), (Vector3{0.5f, 2, 0}));
  // Thirty frames allow 3 units, more than the 2.06 of the straight line from (0.5, 2, 0) back to
  // (1, 0, 0).
  Frame(30);
  EXPECT_EQ(a.Position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(agent.calls, (std::vector<std::string>{"Enable", "SetDestination", "CompleteOffMeshLink"}));
}

}  // namespace
