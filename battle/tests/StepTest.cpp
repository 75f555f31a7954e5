// The logic-frame step: slow motion, the counter-hit freeze, hit-stop, spawning and removal, the
// camera and the order of the events.
#include "battle/base/Fps.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;

// The logic frames (driver frame numbers) in which red's frame counter advanced.
std::vector<std::uint32_t> SteppedFrames(SampleBattle& b, int driverFrames) {
  // Both counters are read before Step, because Step advances the driver's counter; the number
  // kept is thus that of the frame being run. A frame that was skipped leaves red's counter
  // unchanged and is not listed.
  std::vector<std::uint32_t> stepped;
  for (int i = 0; i < driverFrames; ++i) {
    std::uint32_t before = b.Red().gameObjPropery.curFrameCount;
    std::uint32_t frame = b.manager.curFrameCount;
    b.Step();
    if (b.Red().gameObjPropery.curFrameCount != before) stepped.push_back(frame);
  }
  return stepped;
}

TEST(Step, SlowMotionStepsEveryLogicOverRateFrame) {
  SampleBattle b;
  // The second argument counts stepped frames, not driver frames. At 30 against a logic rate of 60
  // every second frame steps, so two steps take frames 1 to 4, and frames 5 and 6 run at full
  // rate.
  b.Data().FpsChange(30, 2);
  b.Data().ConterFrame = b.Data().ConterFrameReduce = 3;
  EXPECT_EQ(SteppedFrames(b, 6), (std::vector<std::uint32_t>{2, 4, 5, 6}));  // two at 30, then 60 again
  EXPECT_EQ(b.Data().curFps, Fps::LOGIC);
  EXPECT_EQ(b.Data().ConterFrame, 0);  // the freeze counted down on skipped frames too

  SampleBattle third;
  third.Data().FpsChange(20, 100);
  // 60 / 20 = 3, so only every third driver frame steps; frame 7 is skipped.
  EXPECT_EQ(SteppedFrames(third, 7), (std::vector<std::uint32_t>{3, 6}));

  // 40 stepped frames at rate 30 take 80 driver frames.
  SampleBattle long_;
  long_.Data().FpsChange(30, 40);
  auto stepped = SteppedFrames(long_, 82);
  EXPECT_EQ(stepped.size(), 41u + 1u);  // 40 at half rate (frames 2..80), then 81 and 82
  EXPECT_EQ(stepped[39], 80u);
  EXPECT_EQ(stepped[40], 81u);
}

TEST(Step, ARateOfZeroOrAboveLogicFreezesTheStep) {
  // Zero, a rate just above the logic rate, and a negative one: each must stop the step entirely.
  for (int rate : {0, 61, -5}) {
    SampleBattle b;
    b.Data().FpsChange(rate, 10);
    EXPECT_TRUE(SteppedFrames(b, 5).empty()) << rate;
    // The driver's counter starts at 1, so five calls bring it to 6.
    EXPECT_EQ(b.manager.curFrameCount, 6u);  // the driver still counts
  }
  // LOGIC is static and shared with the other tests, so it is saved here and restored after each
  // change. The checks in between are EXPECTs, which continue on failure and so still reach the
  // restore.
  int saved = Fps::LOGIC;
  Fps::LOGIC = 0;
  SampleBattle zero;
  EXPECT_TRUE(SteppedFrames(zero, 1).empty());
  Fps::LOGIC = saved;
  // A slow-motion rate of 60 with LOGIC 30 freezes too.
  Fps::LOGIC = 30;
  SampleBattle fast;
  fast.Data().FpsChange(60, 5);
  EXPECT_TRUE(SteppedFrames(fast, 3).empty());
  Fps::LOGIC = saved;
}

TEST(Step, AnObjectInHitStopOnlyCountsDown) {
  SampleBattle b;
  // Player 1 presses forward; three steps bring red into the walking act, so that there is
  // movement for the hit-stop to hold back.
  b.Keys({{1, Press(kD)}});
  b.Step(3);
  GameObjPropery& red = b.Red().gameObjPropery;
  ASSERT_EQ(red.sActName, "move_forward");
  red._stopFrame = 2;
  // Position, frame count and act index are copied, while red is a reference and shows the live
  // values after each step.
  GamePos at = red.pos;
  std::uint32_t frames = red.curFrameCount;
  int actIndex = red.actIndex;
  b.Step(2);
  EXPECT_EQ(red.pos, at);
  EXPECT_EQ(red.curFrameCount, frames);
  EXPECT_EQ(red.actIndex, actIndex);
  // Each of the two steps took one off the stop and did nothing else; the next one moves red by
  // 500 again.
  EXPECT_EQ(red._stopFrame, 0);
  b.Step();
  EXPECT_EQ(red.pos.x, at.x + 500);
  EXPECT_EQ(red.curFrameCount, frames + 1);
}

TEST(Step, SpawnsStepFromTheNextFrameAndRemovalsFindOneObject) {
  SampleBattle b;
  // The throw is only queued here. The next Step creates it with a frame count of 0, and the Step
  // after that is the first to move it, from 110000 to 111200.
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(110000, 12000, 0), false, false,
                     false, true, false);
  b.Step();
  ASSERT_EQ(b.Objects().size(), 3u);
  GameObjPropery& thrown = b.Objects()[2]->gameObjPropery;
  // The two fighters hold ids 1 and 2, so the first spawn gets 3.
  EXPECT_EQ(thrown.uniqueID, 3u);
  EXPECT_EQ(thrown.curFrameCount, 0u);
  EXPECT_EQ(thrown.pos, GamePos(110000, 9000, 0));  // lowered by half its height: the point was its centre
  EXPECT_EQ(thrown.sNextActName, "move");
  b.Step();
  EXPECT_EQ(thrown.curFrameCount, 1u);
  EXPECT_EQ(thrown.pos.x, 111200);

  std::vector<std::uint32_t> removed;
  b.Logic().onRemoveGameRole.Add([&](std::uint32_t id) { removed.push_back(id); });
  // Removals are queued as well. Asking twice for id 3 and once for the unknown id 9 must still
  // raise a single event, for 3.
  b.Logic().RemoveRoleByUniqueID(3);
  b.Logic().RemoveRoleByUniqueID(3);
  b.Logic().RemoveRoleByUniqueID(9);
  b.Step();
  EXPECT_EQ(removed, std::vector<std::uint32_t>{3});
  EXPECT_EQ(b.Objects().size(), 2u);
  // A spawn without its parent makes nothing; the next spawn reuses the removed object.
  b.Logic().AddThrow(5, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(110000, 0, 0), false, false,
                     true, false, false);
  // The third flag is true this time, so y is taken as given and stays 0, where the earlier spawn
  // was lowered.
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(110000, 0, 0), false, false,
                     true, false, false);
  b.Step();
  ASSERT_EQ(b.Objects().size(), 3u);
  // Id 4 shows that the spawn without a parent used up no id.
  EXPECT_EQ(b.Objects()[2]->gameObjPropery.uniqueID, 4u);
  EXPECT_EQ(b.Objects()[2]->gameObjPropery.pos, GamePos(110000, 0, 0));
  // The reused object starts from 0 again and carries over no count from its former life.
  EXPECT_EQ(b.Objects()[2]->gameObjPropery.curFrameCount, 0u);
}

TEST(Step, ASpawnInsideTheViewIsPulledIn) {
  SampleBattle b;  // roles at 101000 and 149000: the view is 125000 +- 45000
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(240000, 5000, 7), false, false,
                     true, true, false);
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(1000, 5000, 7), false, false,
                     true, true, false);
  b.Step();
  // The view runs from 80000 to 170000. A spawn outside it is placed 3000 inside the nearer edge,
  // so 240000 becomes 167000 and 1000 becomes 83000, and z is set to 0.
  EXPECT_EQ(b.Objects()[2]->gameObjPropery.pos, GamePos(125000 + 45000 - 3000, 5000, 0));
  EXPECT_EQ(b.Objects()[3]->gameObjPropery.pos, GamePos(125000 - 45000 + 3000, 5000, 0));
}

TEST(Step, TheCameraCentresBetweenTheOuterBodyEdges) {
  struct Case {
    int redX, blueX, camera;
  };
  // With bodies reaching 4500 to each side, the offsets cancel and the camera sits at the
  // midpoint, as in (100000 + 120001) / 2 = 110000 after the half is dropped. The midpoints 500
  // and 249500 are clamped so that the view stays within 0 to 250000.
  const Case cases[] = {
      {125000, 125000, 125000},
      {0, 1000, 45000},               // clamped to half the view
      {249000, 250000, 205000},       // and at the other end
      {101000, 149000, 125000},       // (101000 - 4500 + 149000 + 4500) / 2
      {100000, 120001, 110000},
  };
  for (const Case& c : cases) {
    SampleBattle b;
    b.Red().gameObjPropery.pos.x = c.redX;
    b.Blue().gameObjPropery.pos.x = c.blueX;
    // Called directly and not through Step, so the positions set above are used exactly as they
    // stand.
    b.Logic().UpdateCamera(b.Data(), b.Objects());
    EXPECT_EQ(b.Data().cameraPosX, c.camera) << c.redX << " " << c.blueX;
    ASSERT_EQ(b.Logic().lsGameBox.size(), 4u);
    // Box 2 begins at the right edge of the view and box 3 ends at its left edge, so both have to
    // move with the camera.
    EXPECT_EQ(b.Logic().lsGameBox[2].origin.x, c.camera + 45000);
    EXPECT_EQ(b.Logic().lsGameBox[3].getMaxX(), c.camera - 45000);
  }
}

// The events of the frame in which red's jab lands on blue, in the order they are raised.
TEST(Step, EventsOfAHitFrameInOrder) {
  SampleBattle b(10000, 400);
  std::vector<std::string> events;
  GameLogicManager& l = b.Logic();
  l.onUpdateShake.Add([&] { events.push_back("shake update"); });
  // No line starting with "act" is expected below, so this handler shows that the event stays
  // silent in the hit frame.
  l.onAddChangeNewAct.Add([&](RoleType side, const std::string& act) {
    events.push_back("act " + std::to_string(int(side)) + " " + act);
  });
  l.onAddGameViewRoleEffect.Add([&](std::uint32_t id, const std::string&, const std::string& act, int index,
                                    std::uint32_t, std::uint32_t, bool, GamePos, const std::string&, int) {
    events.push_back("role effect " + std::to_string(id) + " " + act + " " + std::to_string(index));
  });
  l.onAddGameViewSound.Add([&](std::uint32_t id, const std::string& hero, const std::string& act, int index) {
    events.push_back("sound " + std::to_string(id) + " " + hero + " " + act + " " + std::to_string(index));
  });
  l.onClearKeyBoard.Add([&](std::uint32_t id) { events.push_back("clear keys " + std::to_string(id)); });
  l.onStopVoice.Add([&](std::uint32_t id) { events.push_back("stop voice " + std::to_string(id)); });
  l.onAddGameViewEffect.Add([&](const std::string& name, std::uint32_t id, std::uint32_t frame, bool flip, GamePos at,
                                float, float, int layer, const std::string& act, bool roleEffect, EffectState state,
                                int rotation, int block) {
    events.push_back("effect " + name + " " + std::to_string(id) + " " + std::to_string(frame) + " " +
                     std::to_string(flip) + " " + std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                     std::to_string(layer) + " " + act + " " + std::to_string(roleEffect) + " " +
                     std::to_string(int(state)) + " " + std::to_string(rotation) + " " + std::to_string(block));
  });
  l.onAddShake.Add([&](std::string_view name) { events.push_back("shake " + std::string(name)); });
  // Blue's body reaches 4500 to the left, to 128300, so it overlaps an attack box ending at 129000
  // by 700; the spark's x is the middle, 128650.
  b.Red().gameObjPropery.pos.x = 119000;
  b.Blue().gameObjPropery.pos.x = 132800;
  b.Step();  // red stands (a move starts only from a frame that allows it)
  b.Keys({{1, Press(kJ)}});
  // Stops one frame short of the hit, with red at index 3 of "a1". The limit of ten steps keeps
  // the loop from running on if the act never starts, and the ASSERT below reports that case.
  for (int i = 0; i < 10 && (b.Red().gameObjPropery.sActName != "a1" || b.Red().gameObjPropery.actIndex != 3); ++i) {
    b.Step();
  }
  ASSERT_EQ(b.Red().gameObjPropery.actIndex, 3);
  // Drops what the approach recorded, so only the events of the next step are compared.
  events.clear();
  b.Step();
  const std::vector<std::string> expected = {
      "shake update",
      "role effect 1 a1 4",
      "sound 1 1001 a1 4",
      "role effect 2 stand " + std::to_string(b.Blue().gameObjPropery.actIndex),
      "sound 2 1002 stand " + std::to_string(b.Blue().gameObjPropery.actIndex),
      "clear keys 2",
      "stop voice 2",
      "sound 2 1002 hit_fly1 0",  // the finishing hit launches
      // at the centre of the overlap of [121000, 129000] x [12000, 16000] with blue's body from
      // 128300; rotation: a1 knocks back with hitX -5000 and hitY 0, and atan2(0, 5000) is 0: the
      // spark points along the blow, away from the attacker
      "effect art/effect/effect/hit01.prefab 1 " + std::to_string(b.manager.curFrameCount - 1) +
          " 0 128650,14000 10 a1 0 0 0 0",
  };
  // The whole list is compared, so an extra, missing or reordered event fails. The effect's frame
  // number is curFrameCount - 1 because the counter has already moved on when the step returns.
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

using namespace testing;

TEST(Step, ALinkedThrowLivesWhileItsParentsFrameNamesIt) {
  SampleBattle b;
  b.Step();
  // The second flag is what makes this throw linked, as the bLink check below confirms.
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(60000, 9000, 0), false, true,
                     true, false, false);
  b.Step();
  GameObjData& thrown = *b.Objects().at(2);
  EXPECT_TRUE(thrown.gameObjPropery.bLink);
  std::vector<ThrowData> links{ThrowData(0, 0, "101_fireball", true, true, false)};
  std::vector<ThrowData> others{ThrowData(0, 0, "101_other", true, true, false)};
  // The frame data only points at these local vectors. UpdateLink is called directly, without a
  // Step in between, so the list it sees is the one set here.
  b.Red().gameObjFrameData.lsThrowLinkPos = &links;
  b.Logic().UpdateLink(thrown, b.Objects());
  EXPECT_TRUE(b.Logic().lsRemoveRole.empty());
  b.Red().gameObjFrameData.lsThrowLinkPos = &others;
  b.Logic().UpdateLink(thrown, b.Objects());
  // Once the parent's frame lists only another name, the throw's id is queued for removal; the
  // object itself is not taken out by this call.
  EXPECT_EQ(b.Logic().lsRemoveRole, std::vector<std::uint32_t>{3});
}

TEST(Step, KeyFramesAreStoredByIndex) {
  KeyFrameStore store;
  store.Set({300, {1, 2, 3}});  // far ahead: kept aside
  store.Set({1, {4}});
  store.Set({1, {5}});  // replaces
  // A huge index with an empty key list still counts as a stored frame.
  store.Set({2000000000u, {}});
  EXPECT_EQ(store.Count(), 3u);
  EXPECT_EQ(store.Find(1)->ls, std::vector<std::uint32_t>{5});
  EXPECT_EQ(store.Find(300)->ls, (std::vector<std::uint32_t>{1, 2, 3}));
  // Fills the gap of 298 frames up to the one kept aside. Frame 300 must survive that and be
  // counted once: 3 + 298 = 301.
  for (std::uint32_t i = 2; i < 300; ++i) store.Set({i, {i}});  // the table grows over 300
  EXPECT_EQ(store.Find(300)->ls, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(store.Count(), 301u);
  std::vector<std::uint32_t> order;
  store.ForEach([&](const FrameRolesKeyData& f) { order.push_back(f.frameIndex); });
  EXPECT_EQ(order.front(), 1u);
  // Frames are visited in ascending order, whatever order they were set in: 1 to 300 take places 0
  // to 299, and the distant frame comes last.
  EXPECT_EQ(order[299], 300u);
  EXPECT_EQ(order.back(), 2000000000u);
  EXPECT_FALSE(store.Contains(301));
  store.Clear();
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(store.Find(1), nullptr);
  // Clear has to empty both places, so the frame that was first kept aside is checked as well.
  EXPECT_EQ(store.Find(300), nullptr);
}

}  // namespace
}  // namespace Game
