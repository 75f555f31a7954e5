// The battle view: snapshots, the render-frame order, views, effects queued newest first, hit and
// act sounds, voice keys.
#include <gtest/gtest.h>

#include "battle/data/RoleJsonDataCache.h"
#include "view/AudioController.h"
#include "view/BattleView.h"
#include "view/GameViewManager.h"
#include "view/ViewAssets.h"
#include "view/tests/ViewTestSupport.h"

namespace {

using namespace GameView;

// Drives a small battle by hand and checks what the view makes of it. KeyFrame advances the logic,
// which queues snapshots, additions, removals and effects; RenderFrame then consumes those queues
// and updates the views, particles and pools. Tests of sounds and record queues call the view
// directly without a battle, since they depend on the request and not on a render frame. The sound
// journal, the role data cache and the drawing flag are shared state outside the fixture, so tests
// clear or restore them where a later check depends on them.
class GameViewManagerTest : public ViewTests::ViewTest {
 protected:
  // StartBattle comes first because BattleView is bound to the manager it creates. With a render
  // interval of 0 and no camera, render frames happen when a test calls RenderFrame.
  void Attach() {
    StartBattle();
    view_.Init();
    battleView_ = std::make_unique<BattleView>(*manager_, view_, nullptr, 0);
  }
  static constexpr const char* kHit01 = "art/effect/effect/hit01.prefab";
  // Without a battle the clock falls back to 1, so the sound tests can call this without Attach.
  void HitEffect(const char* name, Game::GamePos at = {120000, 12000, 0}) {
    view_.OnAddGameEffect(name, 1, manager_ ? manager_->curFrameCount : 1, false, at, 0, 0, 10, "a1", false,
                          Game::EffectState::NoMove, 0, 0);
  }

  GameViewManager view_;
  // Declared after view_, so it is destroyed first and never outlives the view it refers to.
  std::unique_ptr<BattleView> battleView_;
};

TEST_F(GameViewManagerTest, ABurstOfLogicFramesShowsOnlyTheNewestSnapshotAndPoolsEveryMap) {
  Attach();
  for (int i = 0; i < 5; ++i) KeyFrame();  // 10 logic frames, no render frame
  EXPECT_EQ(view_.lsRealRoleViewPro.size(), 6u) << "the history is capped at 6";
  const std::uint32_t newest = manager_->gameData->lsGameObj[0]->gameObjPropery.curFrameCount;
  battleView_->RenderFrame();
  ASSERT_EQ(view_.lsViewOjb.size(), 2u);
  EXPECT_EQ(view_.canJumpFrame, 1);
  EXPECT_EQ(view_.lsViewOjb[0]->curFrame, newest);
  EXPECT_TRUE(view_.lsRealRoleViewPro.empty());
  // Stored and Count are both 6, so the maps that were made are all back in the pool. Ten logic
  // frames got by with six maps because those pushed out of the capped history were reused.
  EXPECT_EQ(view_.poolRoleViewData.Stored(), 6u);
  EXPECT_EQ(view_.poolRoleViewData.Count(), 6);

  // A render frame without a new logic frame applies nothing.
  battleView_->RenderFrame();
  // Still 1 from the previous render frame: an empty history leaves the counter alone.
  EXPECT_EQ(view_.canJumpFrame, 1);
  // Steady state: no new maps.
  for (int i = 0; i < 20; ++i) {
    KeyFrame();
    battleView_->RenderFrame();
  }
  EXPECT_EQ(view_.poolRoleViewData.Count(), 6);
}

TEST_F(GameViewManagerTest, FightersAppearUnderTheArObjectBornOrStanding) {
  for (bool appear : {true, false}) {
    // view_ is shared by both passes, so the first pass's fighters must go before the next battle
    // adds its own. The appearance flag has to be set before the fighters are shown.
    view_.CleanCache();
    view_.bAppearAni = appear;
    Attach();
    KeyFrame();
    battleView_->RenderFrame();
    ASSERT_EQ(view_.lsViewOjb.size(), 2u);
    ViewObj& red = *view_.lsViewOjb[0];
    Engine::SceneObject* model = red.gameGo.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), runtime_.Find("AR"));
    ASSERT_NE(red.animator.Get(), nullptr);
    // Frame 1 does not scrub, so the appearance animation still plays at speed 1.
    EXPECT_EQ(red.animator->CurrentState(), appear ? "born" : "stand");
    EXPECT_EQ(red.GetClipLength("a1"), 9) << "18 act frames are 9 clip frames";
    EXPECT_LT(view_.lsViewOjb[1]->gameGo->LocalScale().x, 0) << "blue faces -x";
    // It refers to the current battle, so it is dropped before the next pass starts another one.
    battleView_.reset();
  }
}

TEST_F(GameViewManagerTest, AddAndRemoveInOneRenderFrameAndUnknownRemovalsStayQueued) {
  Attach();
  KeyFrame();
  // Fighter 1 has not been shown yet when its removal is queued. The render frame handles
  // additions before removals, so the model is made and then pooled; the other order would leave
  // fighter 1 on screen. No view has id 77, so that request stays in the list, even after a second
  // render frame.
  view_.onRemoveGameRole(1);
  view_.onRemoveGameRole(77);
  battleView_->RenderFrame();
  ASSERT_EQ(view_.lsViewOjb.size(), 1u);
  EXPECT_EQ(view_.lsViewOjb[0]->uniqueID, 2u);
  EXPECT_EQ(view_.lsRemoveObjID, std::vector<std::uint32_t>{77});
  EXPECT_EQ(view_.dicRoleCache.at("101").FreeCount(), 1u) << "the model went back to its pool";
  battleView_->RenderFrame();
  EXPECT_EQ(view_.lsRemoveObjID, std::vector<std::uint32_t>{77});
}

TEST_F(GameViewManagerTest, RemoveViewPoolIgnoresCountsOutsideTheList) {
  RoleViewHistory list;
  for (int i = 0; i < 3; ++i) list.push_back(view_.poolRoleViewData.New());
  // A count larger than the list is refused outright, not cut down to 3, so the list keeps its
  // three maps. Zero and negative counts are refused the same way.
  view_.removeViewPool(list, 4);
  view_.removeViewPool(list, 0);
  view_.removeViewPool(list, -1);
  EXPECT_EQ(list.size(), 3u);
  // Two of the three maps move to the pool and one stays, which accounts for all three.
  view_.removeViewPool(list, 2);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(view_.poolRoleViewData.Stored(), 2u);
}

TEST_F(GameViewManagerTest, HitSoundsAlternateBetweenTwoAndRepeatOne) {
  // No render frame follows, so the sounds heard here are played by the request itself.
  for (int i = 0; i < 12; ++i) HitEffect(kHit01);
  std::vector<std::string> played;
  for (const auto& e : Engine::AudioJournal::Entries()) played.push_back(e.clip);
  ASSERT_EQ(played.size(), 12u);
  for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
  Engine::AudioJournal::Clear();
  // With a single sound there is nothing to alternate with, so the same one has to be repeated.
  for (int i = 0; i < 3; ++i) HitEffect("art/effect/effect/hit02.prefab");
  EXPECT_EQ(Played("hit_s3.mp3"), 3);
  // A list that holds one path twice still picks at once (by index, never by redrawing).
  auto& sounds = Game::RoleJsonDataCache::instance().dicHitSound;
  sounds.insert_or_assign("twice", std::vector<std::string>{"art/model/sound/hit_s1.mp3", "art/model/sound/hit_s1.mp3"});
  Engine::AudioJournal::Clear();
  for (int i = 0; i < 4; ++i) HitEffect("twice");
  EXPECT_EQ(Played("hit_s1.mp3"), 4);
  // 12 + 3 + 4 = 19 requests. Nothing has rendered, so none of the records has been consumed.
  EXPECT_EQ(view_.lsEffdata.size(), 19u) << "every request queues its record";
}

TEST_F(GameViewManagerTest, EffectsSpawnNewestFirstAndNotAtAllWithoutDrawing) {
  Attach();
  KeyFrame();
  HitEffect(kHit01, {100000, 10000, 0});
  HitEffect("art/effect/effect/hit02.prefab", {110000, 10000, 0});
  battleView_->RenderFrame();
  ASSERT_EQ(view_.lsParticle.size(), 2u);
  // Requests are appended to the queue and spawning walks it from the back, so the second request
  // comes out at index 0. Both records return to their pool once used.
  EXPECT_EQ(view_.lsParticle[0]->strName, "art/effect/effect/hit02.prefab") << "spawned newest first";
  EXPECT_EQ(view_.poolEffectObjData.Stored(), 2u);

  // The flag is global, so it is switched back right after the render frame, before the checks and
  // before other tests can see it.
  Game::Fps::DRAWEFFECT = false;
  Engine::AudioJournal::Clear();
  HitEffect(kHit01);
  battleView_->RenderFrame();
  Game::Fps::DRAWEFFECT = true;
  EXPECT_EQ(Played("hit_s"), 1) << "the hit sound plays without drawing";
  EXPECT_LE(view_.lsParticle.size(), 2u);
  // Still the one object made for the first request, so the undrawn request created nothing.
  EXPECT_EQ(view_.dicEffectCache.at(kHit01).MadeCount(), 1);
}

TEST_F(GameViewManagerTest, AModelThatDoesNotLoadLeavesAViewWithoutModelAndNothingBreaks) {
  // Removing the assets makes the model load fail. The fighter still gets its view, with an empty
  // model handle, and that view must go on taking positions and be removable like any other.
  ResetViewAssets();
  Attach();
  KeyFrame();
  battleView_->RenderFrame();
  ASSERT_EQ(view_.lsViewOjb.size(), 2u);
  EXPECT_EQ(view_.lsViewOjb[0]->gameGo.Get(), nullptr);
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "101"));
  KeyFrame();
  battleView_->RenderFrame();
  EXPECT_EQ(view_.lsViewOjb[0]->viewPos, manager_->gameData->lsGameObj[0]->gameObjPropery.pos);
  view_.onRemoveGameRole(1);
  battleView_->RenderFrame();
  EXPECT_EQ(view_.lsViewOjb.size(), 1u);
}

TEST_F(GameViewManagerTest, StoppingOneObjectsVoiceLeavesAnotherWhoseIdStartsAlike) {
  Game::AudioController& audio = Game::AudioController::Instance();
  std::string key1, key11;
  GameViewManager::VoiceKey(key1, "voice_r1", 1);
  GameViewManager::VoiceKey(key11, "voice_r1", 11);
  // The id comes after a separator, so "|1voice" does not occur in "voice_r1|11voice", while the
  // bare "1voice" does. Stopping by object id therefore needs the separator; the SoundStop call
  // below passes the bare text and stops both voices.
  EXPECT_EQ(key1, "voice_r1|1voice");
  audio.SoundPlay("art/model/101/sound/voice_r1.mp3", 1, key1);
  audio.SoundPlay("art/model/101/sound/voice_r1.mp3", 1, key11);
  view_.onStopVoice(1);
  EXPECT_EQ(audio.PlayingKeys(), std::vector<std::string>{"voice_r1|11voice"});
  audio.SoundPlay("art/model/101/sound/voice_r1.mp3", 1, key1);
  audio.SoundStop("", "1voice");  // other callers keep the containment rule
  EXPECT_TRUE(audio.PlayingKeys().empty());
}

TEST_F(GameViewManagerTest, ActSoundsFollowTheSoundTableAndVoiceKeys) {
  Attach();
  view_.onAddGameSoundEffect(1, "1001", "r1", 0);  // "super1,voice_r1"
  EXPECT_EQ(Played("101/sound/super1.mp3"), 1);
  EXPECT_EQ(Played("101/sound/voice_r1.mp3"), 1);
  auto keys = Game::AudioController::Instance().PlayingKeys();
  ASSERT_EQ(keys.size(), 2u);
  // The default key is the path with its slashes removed. A voice also gets the object id, so that
  // it can be stopped for one fighter; a plain sound does not.
  EXPECT_EQ(keys[0], "artmodel101soundsuper1.mp3");
  EXPECT_EQ(keys[1], "artmodel101soundvoice_r1.mp3|1voice");
  view_.onAddGameSoundEffect(1, "1001", "r1", 5);     // no such frame
  view_.onAddGameSoundEffect(1, "9999", "r1", 0);     // no such hero
  // The count is still 2: an unknown frame or hero plays nothing.
  EXPECT_EQ(Engine::AudioJournal::Entries().size(), 2u);
}

TEST_F(GameViewManagerTest, RoleEffectsComeFromTheEffectTableAndFloorEffectsSitOnTheGround) {
  // The 4 selects the table entry for the act's frame, 40 is the role's own counter and 80 the
  // battle's. The path comes from the table, so the name passed in does not reach the record.
  view_.OnAddRoleEffect(1, "1001", "a1", 4, 40, 80, false, {100000, 5000, 0}, "ignored", 9);
  ASSERT_EQ(view_.lsEffdata.size(), 1u);
  const Game::EffectObjData& e = *view_.lsEffdata[0];
  EXPECT_EQ(e.sName, "art/effect/effect/101_a1.prefab");
  EXPECT_EQ(e.curRoleIndex, 40u) << "a role effect is clocked by the role's own counter";
  EXPECT_FLOAT_EQ(e.efY, 1.5f);
  EXPECT_EQ(e.sActName, "a1");
  EXPECT_EQ(e.pos.y, 5000);
  auto& table = Game::RoleJsonDataCache::instance().dicRoleEffectData.at("101effect");
  Game::EffectData floor;
  floor.name = "art/effect/effect/hit01.prefab";
  floor.isFloor = true;
  floor.isRoleEff = false;
  Game::EffectData after = floor;
  after.isFloor = false;
  // The order in this list matters. The floor entry sets the height to 0 for the rest of the loop,
  // so the second entry ends up at 0 although it is no floor effect itself.
  table["a2"][3] = {floor, after};
  view_.OnAddRoleEffect(1, "1001", "a2", 3, 40, 80, false, {100000, 5000, 0}, "", 9);
  // Index 0 still holds the record of the first call; the two new ones follow in table order.
  ASSERT_EQ(view_.lsEffdata.size(), 3u);
  EXPECT_EQ(view_.lsEffdata[1]->pos.y, 0);
  EXPECT_EQ(view_.lsEffdata[2]->pos.y, 0) << "and every later one of the list";
  // With isRoleEff off the record takes the battle's frame, 80, and not the role's 40.
  EXPECT_EQ(view_.lsEffdata[2]->curRoleIndex, 80u);
}

TEST_F(GameViewManagerTest, SnapshotsShowHeldPosesPendingActsAndTheLandingAct) {
  Game::GameObjList list;
  list.push_back(std::make_unique<Game::GameObjData>());
  Game::GameObjData& o = *list[0];
  o.roleJsonData = Game::RoleJsonDataCache::instance().getRoleJsonData("101");
  auto& p = o.gameObjPropery;
  auto& f = o.gameObjFrameData;
  p.uniqueID = 2;
  p.pos = {100000, 0, 0};
  p.sActName = "stand";
  p.utkPos = {100000, 10000, 0};
  p.utkBottomPos = {100000, 9000, 0};
  p.sNextActName = "utk";
  p.isflipX = false;
  f.utkRotationZ = 9000;
  // With -1 in both fields the snapshot falls back to scale 100 and a turn of -180 about y. The z
  // rotation is in hundredths of a degree and changes sign, so 9000 becomes -90.
  f.utkRotationY = -1;
  f.utkScale = -1;
  f.utkIndex = 7;
  // Names the landing act. When the pending act equals it, the snapshot is put on the ground, so
  // the height of 7000 set further down is shown as 0.
  f.sFall = "falldown";
  RoleViewHistory history;
  view_.RecordRoleView(list, history);
  RoleViewProperty r = history[0]->at(2);
  EXPECT_EQ(r.sActName, "utk");
  EXPECT_EQ(r.actIndex, 7);
  EXPECT_EQ(r.scale, 100);
  EXPECT_EQ(r.vecRotation, (Engine::Vector3{0, -180, -90}));
  // The foot, 1000 below the pivot, turned 90 degrees about the depth axis: 1000 to the right.
  EXPECT_NEAR(r.pos.x, 101000, 1);
  EXPECT_NEAR(r.pos.y, 10000, 1);

  p.sNextActName = "sd_hit";
  p.sActName = "a1";
  p.actIndex = 5;
  view_.RecordRoleView(list, history);
  EXPECT_EQ(history[0]->at(2).sActName, "sd_hit");
  // A pending hit act is shown from its start; the index 5 belongs to the act that is being left.
  EXPECT_EQ(history[0]->at(2).actIndex, 0);
  p.sNextActName = "falldown";
  p.pos = {90000, 7000, 0};
  view_.RecordRoleView(list, history);
  EXPECT_EQ(history[0]->at(2).sActName, "falldown");
  EXPECT_EQ(history[0]->at(2).pos, (Game::GamePos{90000, 0, 0}));
  p.sNextActName = "move_forward";  // not a hit reaction: the current act stays
  p.viewFilpX = true;
  view_.RecordRoleView(list, history);
  EXPECT_EQ(history[0]->at(2).sActName, "a1");
  EXPECT_EQ(history[0]->at(2).actIndex, 5);
  EXPECT_TRUE(history[0]->at(2).isFlipX) << "facing xor the view flip";
  // One snapshot per call, with the newest at the front, which is why the checks read history[0].
  EXPECT_EQ(history.size(), 4u);
}

TEST_F(GameViewManagerTest, CleanCacheDestroysModelsAndKeepsThePools) {
  Attach();
  KeyFrame();
  HitEffect(kHit01);
  battleView_->RenderFrame();
  // A handle turns null once its object is destroyed, which can be checked after the Frame below
  // has carried out the destruction. A plain pointer would dangle.
  Engine::Handle<Engine::SceneObject> model = view_.lsViewOjb[0]->gameGo;
  view_.CleanCache();
  Frame();
  EXPECT_EQ(model.Get(), nullptr);
  EXPECT_TRUE(view_.lsViewOjb.empty());
  EXPECT_TRUE(view_.lsParticle.empty());
  // Models are destroyed, but the effect that was showing goes back to its pool, which lasts until
  // Release.
  EXPECT_EQ(view_.dicEffectCache.at(kHit01).FreeCount(), 1u);
  view_.Release();
  EXPECT_TRUE(view_.dicEffectCache.empty());
  EXPECT_TRUE(view_.dicRoleCache.empty());
}

}  // namespace

namespace {

// Checks the pool alone, on a bare engine runtime with neither battle nor view.
class SceneObjectPoolTest : public EngineTests::EngineTest {};

TEST_F(SceneObjectPoolTest, CopiesItsTemplateOnceAndSkipsFreeObjectsDestroyedBehindItsBack) {
  Engine::SceneObject& original = runtime_.CreateObject("fx");
  int made = 0, renewed = 0;
  // The first callback runs for a newly made copy and gets the name passed to New, not the clone's
  // own name. The second runs when a stored object is handed out again.
  GameView::SceneObjectPool pool(4, &original, [&](Engine::SceneObject&, std::string_view name) {
    ++made;
    EXPECT_EQ(name, "fx.prefab");
  }, [&](Engine::SceneObject&) { ++renewed; });
  Engine::SceneObject* a = pool.New("fx.prefab");
  Engine::SceneObject* b = pool.New("fx.prefab");
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(a->Name(), "fx(Clone)");
  pool.Store(*a);
  pool.Store(*b);
  EXPECT_EQ(b->Position(), (Engine::Vector3{1000, 0, 0})) << "no store action: parked";
  runtime_.DestroyNow(*b);
  EXPECT_EQ(pool.New("fx.prefab"), a) << "the destroyed one is skipped";
  // Three calls to New made two copies, and the third handed out the stored one, hence a single
  // renewal.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(renewed, 1);
  pool.Release();
  // Release drops the template too, so New has nothing to copy: it logs an error and returns null.
  EXPECT_EQ(pool.New("fx.prefab"), nullptr);
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "fx.prefab"));
}

}  // namespace
