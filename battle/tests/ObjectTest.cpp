// The battle object: act requests and priorities, the frame advance, landing, and the frame
// callbacks and grab links.
#include "battle/base/BattleError.h"
#include "battle/base/Fps.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;

TEST(Object, ActRequestsAndPriorities) {
  SampleBattle b;
  b.Step();  // the running record names the fall act "falldown"
  GameObjData& o = b.Red();
  GameObjPropery& p = o.gameObjPropery;
  struct Case {
    const char* act;
    int priority;
  };
  const Case cases[] = {{"utk", 500},       {"counter", 400},  {"counter_air", 400}, {"hit_mid1_re", 300},
                        {"hit_mid1", 320},  {"hit_up2", 320},  {"hit_fly1", 350},    {"falldown", 280},
                        {"sd_hit", 250},    {"sding", 200},    {"ad", 200},          {"stand", 0},
                        {"move_forward", 1}, {"a1", 100}};
  for (const Case& c : cases) EXPECT_EQ(o.GetActPriority(c.act), c.priority) << c.act;
  EXPECT_THROW(o.GetActPriority("no_such_act"), KeyNotFound);

  p.sNextActName.clear();
  EXPECT_TRUE(o.Go("a1", 0));
  EXPECT_EQ(p.sNextActPriority, 100);
  EXPECT_TRUE(o.Go("a1", -50));  // the same act again replaces the priority, also with a lower one
  EXPECT_EQ(p.sNextActPriority, 50);
  p.isStopAni = true;
  p.nextIndex = 7;
  p._stopFirstSound = true;
  EXPECT_FALSE(o.Go("stand", 0));  // lower than the pending act: refused, but the frame state resets
  EXPECT_EQ(p.sNextActName, "a1");
  EXPECT_FALSE(p.isStopAni);
  EXPECT_EQ(p.nextIndex, 0);
  EXPECT_FALSE(p._stopFirstSound);
  EXPECT_TRUE(o.Go("sd", 0));
  EXPECT_EQ(p.sNextActName, "sd");
  p.life = 0;
  p.nextIndex = 3;
  EXPECT_FALSE(o.Go("get_up_front", 0));
  EXPECT_EQ(p.nextIndex, 3);  // nothing changed
}

TEST(Object, AnActPlaysItsFramesThenHoldsTheLast) {
  SampleBattle b;
  GameObjPropery& p = b.Red().gameObjPropery;
  b.Red().Go("knock_wall", 0);
  std::vector<int> played;
  for (int i = 0; i < 42; ++i) {
    b.Step();
    played.push_back(p.actIndex);
  }
  EXPECT_EQ(played[0], 0);
  EXPECT_EQ(played[39], 39);
  EXPECT_EQ(played[40], 40);  // the frame index moves on, the record of frame 39 stays in force
  EXPECT_EQ(played[41], 40);
  EXPECT_EQ(p.nextIndex, 40);
  EXPECT_EQ(b.Red().gameObjFrameData.sBeing, "knock_wall");
  EXPECT_EQ(p.lsLastActs, (std::vector<std::string>{"knock_wall"}));  // it replaced the pending "stand"
}

TEST(Object, Landing) {
  struct Case {
    int y, frameMoveY, vY;
    bool nofall;
    int yAfter;
    bool landed;
  };
  const Case cases[] = {
      {300, -100, -250, false, 0, true},     // 300 - 100 - 250 < 0: lands a frame early
      {300, -100, -150, false, 200, false},  // 300 - 100 - 150 = 50
      {0, 0, 0, false, 0, false},            // standing does not land again
      {300, -100, -250, true, 200, false},   // "nofalldown" never lands
  };
  for (const Case& c : cases) {
    SampleBattle b;
    b.Step();
    GameObjData& o = b.Red();
    o.gameObjPropery.pos.y = c.y;
    o.gameObjPropery._frameMoveY = c.frameMoveY;
    o.gameObjPropery._vY = c.vY;
    if (c.nofall) o.gameObjFrameData.sFall = "nofalldown";
    o.UpdatePos(b.Logic(), b.Objects());
    EXPECT_EQ(o.gameObjPropery.pos.y, c.yAfter) << c.y << " " << c.vY;
    EXPECT_EQ(o.gameObjPropery.bFallDown, c.landed);
    EXPECT_EQ(o.InAir(), c.landed || c.yAfter > 0);
    if (c.landed) {
      EXPECT_EQ(o.gameObjPropery.sNextActName, "falldown");
      EXPECT_EQ(o.gameObjPropery._vY, 0);
    }
  }
}

TEST(Object, SmallRules) {
  SampleBattle b;
  GameObjData& o = b.Red();
  EXPECT_EQ(o.HitFlyName(), "hit_fly2");
  EXPECT_EQ(o.HitFlyName(), "hit_fly1");
  EXPECT_EQ(o.HitFlyName(), "hit_fly2");
  o.gameObjPropery.pos = GamePos(100, 7, 3);
  EXPECT_EQ(o.GetWorldBodyRect(), GameRect(GamePos(100 - 4500, 7, 3), GameSize(9000, 22000)));
  o.AddStopFrame(2);
  o.gameObjPropery.isShake = true;
  o.UpdateStopFrame();
  EXPECT_TRUE(o.gameObjPropery.isShake);
  o.UpdateStopFrame();
  EXPECT_FALSE(o.gameObjPropery.isShake);  // back to exactly 0
  o.AddCombo(3);
  o.ClearComboHit();
  o.AddCombo(1);
  EXPECT_EQ(o.gameObjPropery.maxComboCount, 3u);
}

TEST(Object, RateChangesOfAFrame) {
  // r1 starts slow motion on its first frame ("30,20,0"); a list whose third number is 1 waits for a hit.
  SampleBattle b;
  int rate = 0, duration = 0;
  b.Logic().onChangeFps.Add([&](int r, int d) { rate = r, duration = d; });
  b.Step();
  b.Red().gameObjPropery.power = 1000;
  b.Red().Go("r1", 0);
  b.Step();
  EXPECT_EQ(rate, 30);
  EXPECT_EQ(duration, 20);
  EXPECT_EQ(b.Data().curFps, 30);
  EXPECT_EQ(b.Red().gameObjPropery.power, 0);  // entering r1 spends a bar
  EXPECT_EQ(b.Red().gameObjFrameData.lsFpsChange, nullptr);
  EXPECT_EQ(b.Blue().gameObjPropery._stopFrame, 20);  // its StopTime callback

  std::vector<int> onHit{45, 7, 1};
  SampleBattle later;
  later.Step();
  later.Red().gameObjFrameData.lsFpsChange = &onHit;
  later.Red().gameObjFrameData.sBeing = "x";  // any frame merge keeps a sticky list that is set
  later.Step();
  EXPECT_EQ(later.Data().curFps, Fps::LOGIC);
}

TEST(Object, Callbacks) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  GameObjPropery& p = red.gameObjPropery;
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(60000, 9000, 0), false, false,
                     true, false, false);
  b.Step();
  auto call = [&](const char* name, std::vector<std::string_view> args, GameObjData& on, GameObjData* partner) {
    on.CallBackFun(name, &args, b.Logic(), b.Objects(), partner);
  };
  call("StopTime", {}, red, nullptr);
  EXPECT_EQ(p._stopFrame, 0);
  EXPECT_EQ(b.Blue().gameObjPropery._stopFrame, 40);
  EXPECT_EQ(b.Objects()[2]->gameObjPropery._stopFrame, 40);  // thrown objects too

  call("Mirror", {}, red, nullptr);
  EXPECT_TRUE(p.isflipX);
  call("FaceMirror", {}, red, nullptr);  // the enemy stands to the right: face it
  EXPECT_FALSE(p.isflipX);
  call("power", {"1", "30", "2", "-5"}, red, nullptr);
  EXPECT_EQ(p.power, 30);
  EXPECT_EQ(b.Blue().gameObjPropery.power, -5);
  call("MirrorEnd", {}, red, nullptr);  // on the ground, standing: stand, then turn about
  EXPECT_TRUE(p.viewFilpX);
  EXPECT_TRUE(p.isflipX);
  EXPECT_EQ(p.sNextActName, "stand");
  call("go", {"a1"}, red, nullptr);
  EXPECT_EQ(p.sNextActName, "a1");
  call("goSelf", {"0"}, red, nullptr);
  EXPECT_EQ(p.nextIndex, 0);
  call("unknown", {}, red, nullptr);  // does nothing

  // A thrown object removes itself at the end of the frame; a role cannot.
  call("removeself", {}, *b.Objects()[2], nullptr);
  EXPECT_EQ(b.Logic().lsRemoveRole, std::vector<std::uint32_t>{3});
  std::string error = ErrorOf([&] { call("removeself", {}, red, nullptr); });
  EXPECT_NE(error.find("removeself"), std::string::npos) << error;
  EXPECT_EQ(b.Logic().lsRemoveRole.size(), 1u);

  // Missing or malformed arguments.
  EXPECT_NE(ErrorOf([&] { call("go", {}, red, nullptr); }).find("needs 1"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { call("goSelf", {"x"}, red, nullptr); }).find("\"x\""), std::string::npos);
  EXPECT_NE(ErrorOf([&] { call("power", {"1"}, red, nullptr); }).find("pairs"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { call("EnemyGo", {"1"}, red, &b.Blue()); }).find("needs 5"), std::string::npos);
  EXPECT_EQ(ErrorOf([&] { call("EnemyGo", {"1"}, red, nullptr); }), "no error");  // without a partner: nothing
}

TEST(Object, EnemyGoAndEnemyFall) {
  SampleBattle b;
  b.Step();
  GameObjData& grabbed = b.Blue();
  GameObjData& grabber = b.Red();
  grabbed.CallBackFun("EnemyFall", nullptr, b.Logic(), b.Objects(), nullptr);  // no partner: nothing
  std::vector<std::string_view> args{"1500", "10", "1200", "120", "lie"};
  grabbed.CallBackFun("EnemyFall", &args, b.Logic(), b.Objects(), &grabber);
  EXPECT_EQ(grabbed.gameObjPropery._vX, -1500);  // they face each other: direction 1
  EXPECT_EQ(grabbed.gameObjPropery._fX, 10);
  EXPECT_EQ(grabbed.gameObjPropery._vY, 1200);
  EXPECT_EQ(grabbed.gameObjFrameData.sFall, "lie");
  grabbed.CallBackFun("EnemyGo", &args, b.Logic(), b.Objects(), &grabber);
  EXPECT_EQ(grabbed.gameObjPropery.sNextActName, "lie");
  EXPECT_EQ(grabber.gameObjPropery.sExActName, "lie");  // the move is armed on the partner
  EXPECT_EQ(grabber.gameObjPropery._exVX, -1500);
  EXPECT_EQ(grabber.gameObjPropery._exVY, 1200);
}

TEST(Object, EndAndReleaseDependOnTheKeysAndThePosture) {
  SampleBattle b;
  b.Step();
  GameObjData& o = b.Red();
  GameObjPropery& p = o.gameObjPropery;
  o.gameObjFrameData.bodyState = BodyState::Down;
  p.sNextActName.clear();
  o.End();
  EXPECT_EQ(p.sNextActName, "crouch_end");
  o.keyStateInfo.SetKeyState(kS, 1);
  p.sNextActName.clear();
  o.End();
  EXPECT_EQ(p.sNextActName, "crouching");
  o.gameObjFrameData.bodyState = BodyState::Mid;
  o.gameObjFrameData.sBeing = "get_up_front";
  p._invincibleFrame = 5;
  p.sNextActName.clear();
  o.End();
  EXPECT_EQ(p.sNextActName, "stand");
  EXPECT_EQ(p._invincibleThrowFrame, 10);
  EXPECT_EQ(p._invincibleFrame, 0);
  p.pos.y = 4000;  // in the air: the animation is held instead
  p.sNextActName.clear();
  o.End();
  EXPECT_TRUE(p.isStopAni);

  // ReleaseGo continues only once the key is up.
  p.sNextActName.clear();
  o.keyStateInfo.SetKeyState(kU, 1);
  o.ReleaseGo("u", "a2");
  EXPECT_EQ(p.sNextActName, "");
  o.keyStateInfo.SetKeyState(kU, 2);
  o.ReleaseGo("u", "a2");
  EXPECT_EQ(p.sNextActName, "a2");
  EXPECT_THROW(o.ReleaseGo("q", "a2"), KeyNotFound);
}

// Red grabs blue: the link carries blue to red's grab point, the release frame moves the pair
// once more with the previous frame's point and then clears both ids.
TEST(Object, AGrabLinkCarriesAndReleases) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  GameObjData& blue = b.Blue();
  red.gameObjPropery.pos.x = 130000;
  blue.gameObjPropery.pos.x = 137000;
  red.gameObjPropery.utkAtkRoleID = 2;
  blue.gameObjPropery.utkBeAtkRoleID = 1;
  GameObjFrameData& r = red.gameObjFrameData;
  r.utkPosState = UTKPosState::UTKPosMid;
  r.ptUtk = GamePos(6000, 11000, 0);
  r.utkActive = TrueFalseState::True;
  r.utkIndex = 0;
  r.utkRotationZ = 0;
  r.utkScale = -1;  // 100
  r.utkFlipX = 0;   // the grabbed object faces the grabber
  red.UpdateUTK(b.Logic(), 1, b.Objects());
  // The grab point (136000, 11000) holds blue's mid point (0, 11000): its feet go to 136000, 0.
  EXPECT_EQ(blue.gameObjPropery._frameMoveX, (136000 - 137000) * -1);
  EXPECT_EQ(blue.gameObjPropery._frameMoveY, 0);
  EXPECT_TRUE(blue.gameObjPropery.isflipX);
  r.utkFlipX = 1;
  red.UpdateUTK(b.Logic(), 1, b.Objects());
  EXPECT_FALSE(blue.gameObjPropery.isflipX);  // with utkFlipX 1 it takes the grabber's facing
  red.UpdateViewUTK(b.Logic(), 1, b.Objects());
  EXPECT_EQ(blue.gameObjPropery.utkPos, GamePos(136000, 11000, 0));
  EXPECT_EQ(blue.gameObjPropery.utkBottomPos, GamePos(136000, 0, 0));
  EXPECT_EQ(blue.gameObjFrameData.utkScale, -1);

  // The release frame.
  red.gameObjPropery.lastUtkPosState = UTKPosState::UTKPosMid;
  red.gameObjPropery.lastUtkpt = GamePos(3000, 11000, 0);
  red.gameObjPropery.lastUtkActive = TrueFalseState::True;
  r.utkPosState = UTKPosState::UTKPosNone;
  r.ptUtk = GamePos::zero;
  blue.gameObjPropery._frameMoveX = 0;
  red.UpdateUTK(b.Logic(), 1, b.Objects());
  EXPECT_EQ(blue.gameObjPropery._frameMoveX, 133000 - 137000);  // blue now faces +x, like red
  red.UpdateViewUTK(b.Logic(), 1, b.Objects());
  EXPECT_EQ(red.gameObjPropery.utkAtkRoleID, -1);
  EXPECT_EQ(blue.gameObjPropery.utkBeAtkRoleID, -1);
  EXPECT_EQ(r.utkPosState, UTKPosState::UnDefine);

  // A grab point the victim's "utk" frame lacks is a data error.
  red.gameObjPropery.utkAtkRoleID = 2;
  r.utkPosState = UTKPosState::UTKPosHead;
  r.utkIndex = 5;  // a frame of "utk" without grab points
  EXPECT_NE(ErrorOf([&] { red.UpdateUTK(b.Logic(), 1, b.Objects()); }).find("no grab points"), std::string::npos);
}

}  // namespace
}  // namespace Game
