// The presentation data: animation states, particle timing, audio sources and cameras.
#include <gtest/gtest.h>

#include "engine/present/Animator.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Camera.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/Renderer.h"
#include "engine/tests/EngineTest.h"

namespace {

using namespace Engine;

class PresentTest : public EngineTests::EngineTest {};

TEST_F(PresentTest, AnimatorPlaysStatesAcrossLayersAndRunsFreeOnlyWithSpeed) {
  // The numbers in each state are its clip index and its layer; "face" on layer 1 is what makes
  // two layers.
  auto controller = std::make_shared<const AnimatorController>(
      "c", std::vector<AnimationClip>{{"stand", 1.0f, true}, {"a1", 0.5f, false}, {"face", 2.0f, false}},
      std::vector<AnimatorController::State>{{"stand", 0, 0}, {"a1", 1, 0}, {"face", 2, 1}});
  SceneObject& o = runtime_.CreateObject("m");
  Animator& a = o.AddComponent<Animator>();
  a.SetController(controller);
  EXPECT_EQ(a.LayerCount(), 2);
  EXPECT_FALSE(a.Play("missing"));
  EXPECT_TRUE(a.Play("face", -1, 0.25f));  // found on layer 1, layer 0 untouched
  EXPECT_EQ(a.Layer(1).state, "face");
  EXPECT_EQ(a.CurrentState(), "");
  a.Play("a1", -1, 0.5f);
  a.speed = 0;
  Frame(10);
  EXPECT_FLOAT_EQ(a.CurrentNormalizedTime(), 0.5f);
  a.speed = 1;
  // Half a second of a 0.5 s clip adds 1.0 in normalized time, so the sum would be 1.5 without the
  // hold.
  a.Advance(0.5);  // past the end of a one-shot clip: held at 1
  EXPECT_FLOAT_EQ(a.CurrentNormalizedTime(), 1.0f);
  a.animationClips[1].loop = true;  // the animator's own copy
  EXPECT_FALSE(controller->clips()[1].loop);
  a.Play("a1", -1, 0.5f);
  a.Advance(0.375);  // 0.5 + 0.75 wraps to 0.25
  EXPECT_NEAR(a.CurrentNormalizedTime(), 0.25f, 1e-5);
}

TEST_F(PresentTest, ParticleSystemEmitsFromItsDelayAndLivesOutAfterStop) {
  SceneObject& o = runtime_.CreateObject("fx");
  ParticleSystem& p = o.AddComponent<ParticleSystem>();
  // In order: duration, start delay, lifetime, loop, playOnAwake. With the rate of 100 below, one
  // particle is due every 10 ms once the delay is over.
  p.main = {1.0f, 0.5f, 0.25f, false, false};
  p.emission = {true, 100.0f, 0};
  // These settings arrive after AddComponent, when playOnAwake still had its default of true, so
  // the system is put to rest before the timed part.
  p.Stop();
  p.Clear();
  EXPECT_FALSE(p.isPlaying());
  p.Play();
  p.Simulate(0.4f, true, false);  // still in the delay
  EXPECT_EQ(p.emitted(), 0);
  // The clock reaches 0.6; less the delay of 0.5 that is 0.1 s at 100 a second.
  p.Simulate(0.2f, true, false);  // 0.1 s of emission
  EXPECT_EQ(p.emitted(), 10);
  EXPECT_EQ(p.particleCount(), 10);
  p.Stop();
  // At 0.8 only particles born after 0.55 live, and emission ended at 0.6, which leaves 0.05 s
  // worth.
  p.Simulate(0.2f, true, false);  // the first 5 of them are older than 0.25 s
  EXPECT_EQ(p.emitted(), 10);
  EXPECT_EQ(p.particleCount(), 5);
  // At 0.9 the birth limit is 0.65, past the stop, so the last particle is gone and the step also
  // ends playing.
  p.Simulate(0.1f, true, false);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_TRUE(p.isStopped());
  // Simulate without restart keeps the clock; with restart it starts again from 0.
  p.Play();
  p.Simulate(0.6f, true, true);
  EXPECT_EQ(p.emitted(), 10);
  // The emitted count is recomputed from the settings at each step, not added up, so switching
  // emission off drops the earlier 10 too.
  p.emission.enabled = false;
  p.Simulate(0.1f, true, false);
  EXPECT_EQ(p.emitted(), 0) << "emission off: nothing counts as emitted";
}

TEST_F(PresentTest, ParticleSystemStepsChildrenUnlessAskedNot) {
  SceneObject& root = runtime_.CreateObject("fx");
  SceneObject& child = runtime_.CreateObject("spark");
  child.SetParent(&root);
  ParticleSystem& a = root.AddComponent<ParticleSystem>();
  ParticleSystem& b = child.AddComponent<ParticleSystem>();
  a.main.startDelay = b.main.startDelay = 0;
  // No frame runs in this test, so the clocks move by Simulate alone and the child's must still
  // read 0.
  a.Simulate(0.5f, false, true);
  EXPECT_FLOAT_EQ(a.totalTime(), 0.5f);
  EXPECT_FLOAT_EQ(b.totalTime(), 0.0f);
  a.Simulate(0.5f, true, true);
  EXPECT_FLOAT_EQ(b.totalTime(), 0.5f);
}

TEST_F(PresentTest, AudioSourcePlaysPausesAndJournalsWhatPlayed) {
  // The journal is shared by the whole process; entries left by other tests would upset the size
  // check.
  AudioJournal::Clear();
  SceneObject& o = runtime_.CreateObject("SoundClip");
  AudioSource& s = o.AddComponent<AudioSource>();
  s.clip = std::make_shared<AudioClipData>(AudioClipData{"a.mp3", 0.1f});
  s.volume = 0.5f;
  s.Play();
  ASSERT_EQ(AudioJournal::Entries().size(), 1u);
  EXPECT_EQ(AudioJournal::Entries()[0].clip, "a.mp3");
  EXPECT_EQ(AudioJournal::Entries()[0].object, "SoundClip");
  EXPECT_FLOAT_EQ(AudioJournal::Entries()[0].volume, 0.5f);
  Frame(3);  // 3/60 s
  EXPECT_NEAR(s.time(), 0.05f, 1e-4);
  s.Pause();
  Frame(3);
  EXPECT_NEAR(s.time(), 0.05f, 1e-4);
  EXPECT_FALSE(s.isPlaying());
  s.UnPause();
  // Four more frames bring the time to 7/60 s, about 0.117, past the clip's 0.1 s.
  Frame(4);
  EXPECT_FALSE(s.isPlaying()) << "a one-shot clip ends";
  s.loop = true;
  s.Play();
  // Nine frames make 0.15 s, which wraps once at 0.1 and leaves 0.05.
  Frame(9);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.05f, 1e-4);
}

TEST_F(PresentTest, CameraMapsWorldToScreenAndBack) {
  SceneObject& o = runtime_.CreateObject("Main Camera");
  o.SetPosition({10, 2, -10});
  Camera& c = o.AddComponent<Camera>();
  // 200 by 100 pixels is an aspect of 2, so with a half height of 5 the view spans 10 units to
  // either side of x = 10 and 5 above and below y = 2.
  c.SetPixelSize(200, 100);
  c.orthographic = true;
  c.orthographicSize = 5;
  Vector3 p = c.WorldToScreenPoint({10, 2, 0});
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 50);
  EXPECT_FLOAT_EQ(p.z, 10);
  p = c.WorldToScreenPoint({20, 7, 0});  // right and top edges
  EXPECT_FLOAT_EQ(p.x, 200);
  EXPECT_FLOAT_EQ(p.y, 100);
  c.orthographic = false;
  c.fieldOfView = 90;  // half height = distance
  // The point lies 5 to the right at distance 10, where the half width is 20: (5 / 20 * 0.5 + 0.5)
  // * 200 = 125.
  p = c.WorldToScreenPoint({15, 2, 0});
  EXPECT_FLOAT_EQ(p.x, 125);
  // The z of p still holds the distance 10; without it the pixel would name a whole ray, not one
  // point.
  Vector3 back = c.ScreenToWorldPoint(p);
  EXPECT_NEAR(back.x, 15, 1e-4);
  EXPECT_NEAR(back.y, 2, 1e-4);
  EXPECT_NEAR(back.z, 0, 1e-4);
}

TEST_F(PresentTest, CopiedObjectsCarryTheirOwnPresentationState) {
  SceneObject& o = runtime_.CreateObject("model");
  auto& r = o.AddComponent<SkinnedMeshRenderer>();
  r.material = std::make_shared<Material>(Material{"skin", 2000});
  r.sharedMesh = std::make_shared<Mesh>(Mesh{"body", 40});
  o.AddComponent<LineRenderer>().SetPosition(1, {1, 2, 3});
  SceneObject& copy = runtime_.Instantiate(o);
  auto* r2 = copy.GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(r2, nullptr);
  // OwnMaterial detaches the copy before the write, so the original keeps its 2000 even if both
  // renderers pointed at one material until now.
  r2->OwnMaterial().renderQueue = 8000;
  EXPECT_EQ(r.material->renderQueue, 2000);
  EXPECT_EQ(r2->BakeMesh()->vertexCount, 40);
  EXPECT_EQ(copy.GetComponent<LineRenderer>()->GetPosition(1), (Vector3{1, 2, 3}));
}

}  // namespace
