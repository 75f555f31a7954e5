// The role view: scrubbing to the simulated frame, tremble, facing and scale, the end of a
// battle, victory lines and the link line.
#include <gtest/gtest.h>

#include "battle/base/GameResultState.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/step/GameData.h"
#include "engine/present/Renderer.h"
#include "view/GameViewManager.h"
#include "view/ViewAssets.h"
#include "view/ViewObj.h"
#include "view/tests/ViewTestSupport.h"

namespace {

using namespace GameView;

// Drives one ViewObj by hand, with no battle running: a test writes the battle state into data_,
// feeds snapshots through Show and reads the result off the model, the animator or the audio
// journal. The second argument of Init, here 1, is the id that AddFighters gives the left fighter,
// which ties the view to its battle object.
class ViewObjTest : public ViewTests::ViewTest {
 protected:
  ViewObjTest() {
    view_.Init();
    model_ = view_.AddRole("101", "101");
    obj_.Init(11, 1, *model_, "101", "101", {9000, 22000}, 0);
    data_.resultState = Game::GameResultState::GAMEING;
    data_.curFps = 60;
  }
  // A snapshot as the battle would send it. The default frame of 10 matters: counters 0 and 1 do
  // not scrub, so a test that lowers it gets no clip change.
  RoleViewProperty Record(std::string act, int index, std::uint32_t frame = 10) {
    RoleViewProperty r;
    r.sActName = std::move(act);
    r.actIndex = index;
    r.curFrame = frame;
    r.depth = 9;
    r.vecRotation = {0, 180, 0};
    return r;
  }
  void Show(const RoleViewProperty& r, std::uint32_t battleFrame = 100) { obj_.Update(r, false, &view_, data_, battleFrame); }
  // A battle object list with the two fighters standing and facing each other.
  void AddFighters() {
    // Fighter 2 stands on the right and is flipped, fighter 1 neither. Facing the enemy therefore
    // means that the two flags are equal, and a test turns a fighter away by changing isflipX
    // alone.
    for (std::uint32_t id : {1u, 2u}) {
      auto o = std::make_unique<Game::GameObjData>();
      o->gameObjPropery.uniqueID = id;
      o->gameObjPropery.isflipX = id == 2;
      o->gameObjPropery.isRightSideByEnemy = id == 2;
      data_.lsGameObj.push_back(std::move(o));
    }
  }

  // Members are destroyed in reverse order, so obj_ goes before the view_ that supplied its model.
  GameViewManager view_;
  Engine::SceneObject* model_ = nullptr;
  ViewObj obj_;
  Game::GameData data_;
};

TEST_F(ViewObjTest, ScrubsTheClipToTheActFrameAndFreezesIt) {
  Engine::Animator& a = *obj_.animator.Get();
  struct Case {
    const char* act;
    int index;
    std::uint32_t frame;
    // The expected time is the act index converted from 60 to 30 frames a second in whole numbers,
    // then divided by the clip's length: 7 * 30 / 60 gives 3, so 3 / 5 for hit_mid1 and 3 / 9 for
    // a1. Index 40 gives 20, past the 9 frames of a1, and is held at 1.
    float time;  // -1: nothing played
  } cases[] = {
      {"hit_mid1", 7, 10, 7 * 30 / 60 / 5.0f},  // 10 act frames = 5 clip frames: 3 / 5
      {"a1", 7, 10, 3 / 9.0f},
      {"a1", 40, 10, 1.0f},   // beyond the clip: its last frame
      {"a2", 4, 1, -1},       // frame counters 0 and 1 do not scrub
      {"a2", 4, 0, -1},
      {"nosuchact", 3, 10, -1},
  };
  for (const Case& c : cases) {
    // Puts the animator back to a known state, so a clip left by the previous case cannot pass for
    // this one. The speed of 0.5 also shows that a scrub really sets it to 0.
    a.Play("stand", -1, 0.5f);
    a.speed = 0.5f;
    Show(Record(c.act, c.index, c.frame));
    if (c.time < 0) {
      EXPECT_EQ(a.CurrentState(), "stand") << c.act << " " << c.frame;
    } else {
      EXPECT_EQ(a.CurrentState(), c.act);
      EXPECT_FLOAT_EQ(a.CurrentNormalizedTime(), c.time) << c.act << " " << c.index;
      EXPECT_EQ(a.speed, 0);
    }
  }
  // "stand" while the appearance plays at speed 1 is left alone.
  a.Play("born", -1, 0.2f);
  a.speed = 1;
  Show(Record("stand", 4));
  EXPECT_EQ(a.CurrentState(), "born");
  a.speed = 0.5f;
  Show(Record("stand", 4));
  EXPECT_EQ(a.CurrentState(), "stand");
}

TEST_F(ViewObjTest, TremblesAroundItsPositionAndShowsFacingScaleAndLayer) {
  RoleViewProperty r = Record("a1", 2);
  r.pos = {120000, 24000, 0};
  r.isShake = true;
  float xs[4];
  for (float& x : xs) {
    // Each update flips the sign of a 200 unit offset, starting with plus. At 12000 battle units
    // to one scene unit, x goes from 120200 to 119800 and back around 10.
    Show(r);
    x = model_->LocalPosition().x;
  }
  // Without the shake x is exactly 10 again, so the offsets are never added into the position
  // itself.
  r.isShake = false;
  Show(r);
  EXPECT_FLOAT_EQ(xs[0], 120200 / 12000.0f);
  EXPECT_FLOAT_EQ(xs[1], 119800 / 12000.0f);
  EXPECT_FLOAT_EQ(xs[2], 120200 / 12000.0f);
  EXPECT_FLOAT_EQ(model_->LocalPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(model_->LocalPosition().y, 2.0f);
  r.isFlipX = true;
  r.scale = 50;
  r.depth = 8;
  Show(r);
  // A scale of 50 is a percentage, giving 0.5 on each axis; the flip negates x only.
  EXPECT_EQ(model_->LocalScale(), (Engine::Vector3{-0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(model_->Layer(), 8);
  EXPECT_EQ(model_->FindChild("Bip001/Bip001 Pelvis")->Layer(), 8) << "the whole model moves layer";
  obj_.CleanCache();
  EXPECT_EQ(model_->LocalScale(), (Engine::Vector3{1, 1, 1}));
}

TEST_F(ViewObjTest, AtTimeUpADrawMakesBothLoseAndAKnockOutOnlyTheWinnerWins) {
  AddFighters();
  ViewObj blue;
  Engine::SceneObject* blueModel = view_.AddRole("102", "102");
  blue.Init(22, 2, *blueModel, "102", "102", {9000, 22000}, 0);
  Show(Record("stand", 3));
  blue.Update(Record("stand", 3), false, &view_, data_, 100);

  // The end of a battle is judged per view: the same result stops the winner's view and leaves the
  // loser's running, so both are updated with the same frame.
  data_.resultState = Game::GameResultState::LeftWin;  // a knock-out before time-up
  Show(Record("stand", 4), 3000);
  blue.Update(Record("stand", 4), false, &view_, data_, 3000);
  EXPECT_FALSE(obj_.RunsLogic());
  EXPECT_EQ(obj_.sActName, "win");
  EXPECT_EQ(obj_.animator->CurrentState(), "win");
  EXPECT_EQ(obj_.animator->speed, 1.0f);
  EXPECT_TRUE(blue.RunsLogic()) << "the loser keeps following snapshots before time-up";
  // Played matches part of a path, so a numbered line such as voice_win1 counts as well. The check
  // is that exactly one line was started, whichever was drawn.
  EXPECT_EQ(Played("art/model/101/sound/voice_win"), 1);
  // The end animation ignores snapshots and follows the battle's rate.
  data_.curFps = 30;
  Show(Record("a1", 4), 3001);
  EXPECT_EQ(obj_.sActName, "win");
  // The speed is curFps over 60: 1 at 60 above, 30 / 60 = 0.5 here.
  EXPECT_EQ(obj_.animator->speed, 0.5f);

  data_.resultState = Game::GameResultState::Drawgame;
  // blue still runs its logic after the knock-out, so a later result can still end it.
  blue.Update(Record("stand", 4), false, &view_, data_, 4200);
  EXPECT_EQ(blue.sActName, "lose");
  EXPECT_FALSE(blue.RunsLogic());
}

TEST_F(ViewObjTest, OnlyAStandingFighterFacingItsEnemyEndsAndOnlyFightersDo) {
  AddFighters();
  data_.resultState = Game::GameResultState::LeftWin;
  // The three updates change one condition at a time: facing but not standing, standing but turned
  // away, then both met. Only the last ends the logic.
  Show(Record("a1", 3));  // not standing
  EXPECT_TRUE(obj_.RunsLogic());
  data_.lsGameObj[0]->gameObjPropery.isflipX = true;  // turned away
  Show(Record("stand", 3));
  EXPECT_TRUE(obj_.RunsLogic());
  data_.lsGameObj[0]->gameObjPropery.isflipX = false;
  Show(Record("stand", 3));
  EXPECT_FALSE(obj_.RunsLogic());
}

TEST_F(ViewObjTest, VictoryLinesAreChosenEvenlyAmongThePlainAndTheNumberedOnes) {
  AddFighters();
  data_.resultState = Game::GameResultState::LeftWin;
  // voice_win1 exists in the sample assets; add a second numbered line.
  auto exists = ViewAssets().isFileExists;
  ViewAssets().isFileExists = [exists](std::string_view p) { return p.ends_with("voice_win2.mp3") || exists(p); };
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    // A view that has ended ignores further snapshots, so each draw needs a fresh ViewObj. The
    // model can be shared.
    ViewObj v;
    v.Init(11, 1, *model_, "101", "101", {9000, 22000}, 0);
    v.Update(Record("stand", 1), false, &view_, data_, 100);
    v.Update(Record("stand", 2), false, &view_, data_, 100);
  }
  for (const auto& e : Engine::AudioJournal::Entries()) {
    if (e.clip.ends_with("voice_win.mp3")) ++counts[0];
    if (e.clip.ends_with("voice_win1.mp3")) ++counts[1];
  }
  counts[2] = 300 - counts[0] - counts[1];  // voice_win2 is not a file: it plays nothing
  // An even choice gives about 100 each with a standard deviation near 8, so a bound of 60 lies
  // almost five deviations below and chance hardly ever fails the test.
  for (int c : counts) EXPECT_GT(c, 60) << counts[0] << " " << counts[1] << " " << counts[2];
}

TEST_F(ViewObjTest, ALinkedThrowDrawsItsLineFromTheThrowersLinkPoint) {
  Engine::SceneObject* ball = view_.AddRole("101_fireball", "fireball");
  ASSERT_NE(ball, nullptr);
  ViewObj throwView;
  throwView.Init(11, 3, *ball, "101_fireball", "fireball", {6000, 6000}, 0);
  ASSERT_NE(throwView.lineRenderer.Get(), nullptr);
  AddFighters();
  auto o = std::make_unique<Game::GameObjData>();
  o->gameObjPropery.uniqueID = 3;
  o->gameObjPropery.parentID = 1;
  o->gameObjPropery.roleSubType = Game::RoleSubType::RoleSubTypeThrow;
  o->gameObjPropery.bLink = true;
  o->gameObjPropery.sJsName = "101_fireball";
  o->gameObjPropery.pos = {132000, 12000, 0};
  data_.lsGameObj.push_back(std::move(o));
  // The first point is a decoy under another name: taking it would start the line at x = 121000 /
  // 12000 instead of 126000 / 12000. The battle data keeps only the address of this vector, so it
  // must outlive LinkEffect.
  std::vector<Game::ThrowData> points{Game::ThrowData(1000, 2000, "other", false, false, false),
                                      Game::ThrowData(6000, 12000, "101_fireball", false, false, false)};
  data_.lsGameObj[0]->gameObjPropery.pos = {120000, 0, 0};
  data_.lsGameObj[0]->gameObjFrameData.lsThrowLinkPos = &points;
  throwView.LinkEffect(data_);
  Engine::LineRenderer& line = *throwView.lineRenderer->lineRenderer.Get();
  EXPECT_EQ(line.GetPosition(0), (Engine::Vector3{126000 / 12000.0f, 1.0f, 0}));
  // The far end stops 0.4 short of the throw's own x, 132000 / 12000 = 11.
  EXPECT_FLOAT_EQ(line.GetPosition(1).x, 11.0f - 0.4f);
  throwView.CleanCache();
  EXPECT_EQ(line.GetPosition(0), (Engine::Vector3{}));
}

TEST_F(ViewObjTest, ASkinColourTakesItsMaterialAndAMissingOneKeepsTheModels) {
  ViewObj skinned;
  Engine::SceneObject* model = view_.AddRole("101", "101");
  skinned.Init(11, 1, *model, "101", "101", {9000, 22000}, 1);
  auto* skin = model->GetComponent<Engine::SkinnedMeshRenderer>();
  // Stops the test here when no material was set, since the next line reads through the pointer.
  ASSERT_NE(skin->material, nullptr);
  EXPECT_EQ(skin->material->name, "101_1p");
  ViewObj other;
  Engine::SceneObject* model2 = view_.AddRole("101", "101");
  other.Init(11, 1, *model2, "101", "101", {9000, 22000}, 5);
  EXPECT_EQ(model2->GetComponent<Engine::SkinnedMeshRenderer>()->material, nullptr);
}

}  // namespace
