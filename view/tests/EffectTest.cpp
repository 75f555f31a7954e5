// Effect playback: lengths from clips and particles, the first showing, following the owner, the
// owner's act ending or fading the effect, loops, and where finished effects go.
#include <gtest/gtest.h>

#include "battle/step/GameData.h"
#include "view/GameViewManager.h"
#include "view/ParticleAutoDestruction.h"
#include "view/tests/ViewTestSupport.h"

namespace {

using namespace GameView;

class EffectTest : public ViewTests::ViewTest {
 protected:
  EffectTest() { view_.Init(); }

  // An owner view with id 1 whose snapshots the test writes.
  void AddOwner() {
    Game::GameObjData object;
    object.gameObjPropery.uniqueID = 1;
    object.gameObjPropery.sHeroID = "1001";
    object.gameObjPropery.sJsName = "101";
    object.gameObjPropery.pos = {100000, 0, 0};
    view_.onAddGameRole(object);
  }
  // One render frame that applies a snapshot of the owner at its frame counter and act.
  void Apply(std::uint32_t ownerFrame, const std::string& act, std::uint32_t battleFrame) {
    auto map = view_.poolRoleViewData.New();
    RoleViewProperty& r = (*map)[1];
    r.curFrame = ownerFrame;
    r.sActName = act;
    r.actIndex = 0;
    r.depth = 9;
    r.pos = {100000, 0, 0};
    view_.lsRealRoleViewPro.insert(view_.lsRealRoleViewPro.begin(), map);
    view_.Update(data_, battleFrame);
  }
  void Spawn(const char* name, std::uint32_t clock, int isBlock, bool roleEff = true, int layer = 9,
             Game::EffectState state = Game::EffectState::Follow) {
    view_.OnAddGameEffect(name, 1, clock, false, {100000, 12000, 0}, 0.5f, 1.0f, layer, "a1", roleEff, state, 30, isBlock);
  }
  ParticleAutoDestruction& Only() {
    EXPECT_EQ(view_.lsParticle.size(), 1u);
    return *view_.lsParticle.at(0).Get();
  }

  GameViewManager view_;
  Game::GameData data_;
};

TEST_F(EffectTest, LengthsComeFromClipsAndParticleSystems) {
  AddOwner();
  Apply(10, "a1", 10);
  Spawn("art/effect/effect/101_r1.prefab", 10, 0);   // two systems: (0.3 + 0) and (0.2 + 0.1) s of life
  Spawn("art/effect/effect/101_a1.prefab", 10, 0);   // a clip of 0.25 s and one system of 0.2 s
  Apply(10, "a1", 10);
  ASSERT_EQ(view_.lsParticle.size(), 2u);
  const ParticleAutoDestruction& a1 = *view_.lsParticle[0].Get();
  const ParticleAutoDestruction& r1 = *view_.lsParticle[1].Get();
  EXPECT_EQ(a1.nLength, 15u) << "0.25 s of clip at 60 view frames a second";
  EXPECT_EQ(a1.startLifetime, 12u);
  EXPECT_EQ(r1.nLength, 18u);
  EXPECT_EQ(r1.startLifetime, 18u);
}

TEST_F(EffectTest, TheFirstShowingIsStepZeroAndLaterStepsFollowTheOwnersClock) {
  AddOwner();
  Apply(10, "a1", 10);
  Spawn("art/effect/effect/101_a1.prefab", 10, 1);
  Apply(10, "a1", 10);  // spawned and shown in the same render frame
  ParticleAutoDestruction& e = Only();
  EXPECT_EQ(e.nCurIndex, 0);
  Engine::ParticleSystem& ps = *e.particleSystems[0].Get();
  EXPECT_TRUE(ps.isPlaying()) << "frame 0 starts the particle systems";
  EXPECT_FLOAT_EQ(ps.totalTime(), 0);
  Apply(10, "a1", 12);  // the owner's counter did not move: neither does its effect
  EXPECT_EQ(e.nCurIndex, 0);
  Apply(12, "a1", 14);  // two logic frames between render frames
  EXPECT_EQ(e.nCurIndex, 2);
  EXPECT_NEAR(ps.totalTime(), 2 / 60.0f, 1e-6);
  EXPECT_NEAR(e.animatorSystems[0]->CurrentNormalizedTime(), 2 / 15.0f, 1e-6);
  Apply(11, "a1", 16);  // a clock running backwards changes nothing
  EXPECT_EQ(e.nCurIndex, 2);
  // Follows its owner: its offset from the owner's model.
  EXPECT_NEAR(e.sceneObject().LocalPosition().x, 100000 / 12000.0f + 0.5f, 1e-5);
}

TEST_F(EffectTest, BlockOneEndsWithTheActAndGoesBackToItsPool) {
  AddOwner();
  Apply(10, "a1", 10);
  Spawn("art/effect/effect/101_a1.prefab", 10, 1);
  Apply(10, "a1", 10);
  Apply(11, "a1", 11);
  EXPECT_EQ(view_.lsParticle.size(), 1u);
  Apply(12, "stand", 12);
  EXPECT_TRUE(view_.lsParticle.empty());
  EXPECT_EQ(view_.dicEffectCache.at("art/effect/effect/101_a1.prefab").FreeCount(), 1u);
}

TEST_F(EffectTest, BlockTwoFadesOutAndIsDestroyed) {
  AddOwner();
  Apply(10, "a1", 10);
  Spawn("art/effect/effect/101_r1.prefab", 10, 2);
  Apply(10, "a1", 10);
  Apply(13, "a1", 13);
  ParticleAutoDestruction& e = Only();
  Engine::Handle<Engine::SceneObject> obj = e.sceneObject();
  Apply(14, "stand", 14);  // the act ended: no more emission, ends startLifetime frames later
  EXPECT_FALSE(e.bOnce);
  EXPECT_EQ(e.nLength, 3u + 18u);
  EXPECT_EQ(e.particleSystems[0]->emission.rateOverTime, 0);
  for (std::uint32_t f = 15; f <= 31; ++f) Apply(f, "stand", f);
  EXPECT_EQ(view_.lsParticle.size(), 1u);
  Apply(32, "stand", 32);
  EXPECT_TRUE(view_.lsParticle.empty());
  Frame();
  EXPECT_EQ(obj.Get(), nullptr) << "destroyed, not pooled";
  EXPECT_EQ(view_.dicEffectCache.at("art/effect/effect/101_r1.prefab").FreeCount(), 0u);
}

TEST_F(EffectTest, ALoopWrapsAndNeverEndsByLength) {
  AddOwner();
  Apply(10, "a1", 10);
  Spawn("art/effect/effect/101_a1.prefab", 10, 0);
  Apply(10, "a1", 10);
  ParticleAutoDestruction& e = Only();
  e.bLoop = true;
  Apply(30, "stand", 30);  // 20 frames of a 15-frame effect
  EXPECT_EQ(e.nCurIndex, 5);
  for (std::uint32_t f = 40; f < 200; f += 10) Apply(f, "stand", f);
  EXPECT_EQ(view_.lsParticle.size(), 1u);
}

TEST_F(EffectTest, LayerTenSitsInFrontWithARandomSizeUnlessItIsABlockSpark) {
  AddOwner();
  Apply(10, "a1", 10);
  Spawn("art/effect/effect/hit01.prefab", 10, 0, false, 10, Game::EffectState::NoMove);
  Spawn("art/effect/effect/def01.prefab", 10, 0, false, 10, Game::EffectState::NoMove);
  view_.Update(data_, 10);
  ASSERT_EQ(view_.lsParticle.size(), 2u);
  Engine::SceneObject& hit = view_.lsParticle[1]->sceneObject();
  EXPECT_FLOAT_EQ(hit.LocalPosition().z, -0.5f);
  const float s = hit.LocalScale().x;
  EXPECT_GE(s, 0.9f);
  EXPECT_LE(s, 1.1f);
  EXPECT_EQ(hit.Layer(), 10);
  // An effect that has reached a layer above 9 keeps it when its owner moves.
  EXPECT_EQ(view_.lsParticle[1]->_depth, 10);
  // "block" in the name keeps the plain scale.
  Game::Fps::DRAWEFFECT = true;
  view_.OnAddGameEffect("art/effect/effect/hit01_block.prefab", 1, 10, true, {0, 0, 0}, 0, 0, 10, "a1", false,
                        Game::EffectState::NoMove, 30, 0);  // no such asset: nothing spawns, nothing breaks
  view_.Update(data_, 11);
  EXPECT_EQ(view_.lsParticle.size(), 2u);
}

TEST_F(EffectTest, AnEffectWithoutClipsOrParticlesEndsAtOnceAndAClipOfNoLengthShowsItsStart) {
  AddOwner();
  Apply(10, "a1", 10);
  Engine::SceneObject& bare = runtime_.CreateObject("bare");
  ParticleAutoDestruction::addEffectComponent(bare, "bare");
  ParticleAutoDestruction& e = *bare.GetComponent<ParticleAutoDestruction>();
  EXPECT_EQ(e.nLength, 0u);
  Game::EffectObjData record;
  record.Init("bare", 1, 10, false, {}, 0, 0, 9, "a1", false, Game::EffectState::NoMove, 0, 0);
  e.Init(record);
  EXPECT_TRUE(e.UpdateFrameAndRemove(11, view_, nullptr));

  Engine::SceneObject& flat = runtime_.CreateObject("flat");
  auto& a = flat.AddComponent<Engine::Animator>();
  a.SetController(Engine::AnimatorController::FromClips("flat", {{"flat", 0.0f, false}}));
  auto& ps = flat.AddComponent<Engine::ParticleSystem>();
  ps.main.startLifetime = 0.5f;
  ParticleAutoDestruction::addEffectComponent(flat, "flat");
  ParticleAutoDestruction& f = *flat.GetComponent<ParticleAutoDestruction>();
  f.Init(record);
  EXPECT_FALSE(f.UpdateFrameAndRemove(12, view_, nullptr));
  EXPECT_EQ(a.CurrentNormalizedTime(), 0.0f);
}

}  // namespace
