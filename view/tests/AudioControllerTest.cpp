// The sound service: pooled sources, keys and play modes, lifetimes, music, the fade, pausing and
// the ads helpers.
#include <gtest/gtest.h>

#include "app/SoundHooks.h"
#include "view/AudioController.h"
#include "view/ViewAssets.h"
#include "view/tests/ViewTestSupport.h"

namespace {

using Game::AudioController;
using Game::OnlyType;

class AudioControllerTest : public ViewTests::ViewTest {
 protected:
  AudioControllerTest() {
    // Clips of chosen lengths: "name@seconds".
    GameView::ViewAssets().loadAudioClip = [](std::string_view path) -> std::shared_ptr<const Engine::AudioClipData> {
      auto at = path.find('@');
      if (at == std::string_view::npos) return nullptr;
      return std::make_shared<Engine::AudioClipData>(
          Engine::AudioClipData{std::string(path), std::stof(std::string(path.substr(at + 1)))});
    };
  }
  AudioController& audio_ = AudioController::Instance();
};

TEST_F(AudioControllerTest, StartsWithFourSourcesAndGrowsWhenAllAreBusy) {
  EXPECT_EQ(audio_.FreeSourceCount(), 4);
  EXPECT_EQ(audio_.sceneObject().Parent()->Name(), "Boot");
  // Four free sources serve the first four calls; the fifth and sixth each need a new one, which
  // brings the total to 6.
  for (int i = 0; i < 6; ++i) audio_.SoundPlay("a/b@1.0");
  EXPECT_EQ(audio_.PlayingSourceCount(), 6);
  EXPECT_EQ(audio_.SourceCount(), 6);
  EXPECT_EQ(audio_.PlayingKeys()[0], "ab@1.0") << "the key is the name without \"/\"";
  audio_.SoundPlay("missing");  // does not load: nothing
  EXPECT_EQ(audio_.PlayingSourceCount(), 6);
}

TEST_F(AudioControllerTest, PlayModesContinueAndReplay) {
  audio_.SoundPlay("x@1.0", 1, "k", OnlyType::Continue);
  // The key is already playing, so this call starts nothing; that is why the journal holds three
  // entries after four calls.
  audio_.SoundPlay("x@1.0", 1, "k", OnlyType::Continue);
  EXPECT_EQ(audio_.PlayingSourceCount(), 1);
  audio_.SoundPlay("x@1.0", 1, "k2", OnlyType::Non);
  audio_.SoundPlay("x@1.0", 1, "k", OnlyType::Replay);  // stops "k" and "k2" (containment), then plays
  EXPECT_EQ(audio_.PlayingKeys(), std::vector<std::string>{"k"});
  EXPECT_EQ(Engine::AudioJournal::Entries().size(), 3u);
  EXPECT_TRUE(audio_.IsSoundPlaying("k"));
  EXPECT_FALSE(audio_.IsSoundPlaying("k2"));
}

TEST_F(AudioControllerTest, ASourceIsRecycledAfterItsClipLengthTimesTheTimeScaleAndAFifthOfASecond) {
  audio_.SetEffectVolume(0.5f);
  audio_.SoundPlay("one@1.0", 0.8f);
  EXPECT_FLOAT_EQ(Engine::AudioJournal::Entries()[0].volume, 0.4f);
  // The lifetime is 1.0 s + 0.2 s, and 59 steps of 0.02 s stop just short of it at 1.18 s.
  for (int i = 0; i < 59; ++i) audio_.UpdateSourceTimes(0.02);  // 1.18 s
  EXPECT_EQ(audio_.PlayingSourceCount(), 1);
  audio_.UpdateSourceTimes(0.02);
  audio_.UpdateSourceTimes(0.001);  // 1.2 s and a little, past float rounding
  EXPECT_EQ(audio_.PlayingSourceCount(), 0);
  EXPECT_EQ(audio_.FreeSourceCount(), 4);
  // The engine's fixed steps do the same.
  audio_.SoundPlay("one@0.1");
  Frame(12);  // 0.2 s of its 0.3
  EXPECT_EQ(audio_.PlayingSourceCount(), 1);
  // Nine more frames bring the total to 21, or 0.35 s at 60 frames a second, past the 0.3 s
  // lifetime.
  Frame(9);
  EXPECT_EQ(audio_.PlayingSourceCount(), 0);
}

TEST_F(AudioControllerTest, MusicLoopsAndItsVolumeIsTheMusicVolumeTimesTheCallsFactor) {
  EXPECT_EQ(audio_.GetMusicVolume(), 0);
  audio_.BGMPause();  // no music yet: nothing
  audio_.BGMStop();
  audio_.SetMusicVolume(0.8f);
  audio_.BGMPlay("music/a@3.0", 0.5f);
  ASSERT_NE(audio_.BGMSource(), nullptr);
  EXPECT_TRUE(audio_.BGMSource()->loop);
  EXPECT_EQ(audio_.BGMSource()->sceneObject().Name(), "musica@3.0");
  EXPECT_FLOAT_EQ(audio_.GetMusicVolume(), 0.4f);
  // The call's factor is replaced, not multiplied in: 0.8 x 1 gives 0.8 where 0.8 x 0.5 gave 0.4.
  audio_.BGMSetVolume(1);
  EXPECT_FLOAT_EQ(audio_.GetMusicVolume(), 0.8f);
  audio_.BGMStop();
  EXPECT_EQ(audio_.MusicName(), "");
}

TEST_F(AudioControllerTest, AFadeReportsTenthsAtEvenStepsAndLeavesTheMusicVolumeAtZero) {
  audio_.BGMPlay("m@5.0");
  std::vector<std::pair<float, double>> reports;
  audio_.DonwBGMVolume(2, [&](float p) { reports.push_back({p, runtime_.time().TimeSinceStart()}); });
  // 130 frames are about 2.17 s, enough for the 2 s fade and its ten reports.
  Frame(130);
  ASSERT_EQ(reports.size(), 10u);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(reports[i].first, (i + 1) / 10.0f);
  EXPECT_FLOAT_EQ(reports[9].first, 1);
  // Reports come on frame boundaries, so a gap may run up to one frame over 0.2 s. The last report
  // is left out of the spacing check.
  for (int i = 1; i < 9; ++i) {  // 0.2 s between reports, to the frame
    EXPECT_GE(reports[i].second - reports[i - 1].second, 0.2 - 1e-6) << i;
    EXPECT_LE(reports[i].second - reports[i - 1].second, 0.2 + 1 / 60.0 + 1e-6) << i;
  }
  EXPECT_EQ(audio_.GetMusicVolume(), 0);
  audio_.BGMPlay("m@5.0");
  EXPECT_EQ(audio_.GetMusicVolume(), 0) << "later music stays silent until the volume is set";
  // Without music the fade ends at once; a missing callback is skipped.
  audio_.BGMStop();
  // Starts at a value no report uses, so the check right after the call proves the callback ran
  // without any frame passing.
  float last = -1;
  audio_.DonwBGMVolume(2, [&](float p) { last = p; });
  EXPECT_EQ(last, 1);
  audio_.BGMPlay("m@5.0");
  audio_.DonwBGMVolume(1, nullptr);
  // 80 frames run past the end of the 1 s fade, so the whole fade is gone through with an empty
  // callback.
  Frame(80);
}

TEST_F(AudioControllerTest, PauseAllThenReplayStartsOnlyTheMusic) {
  audio_.BGMPlay("m@5.0");
  audio_.SoundPlay("e@5.0");
  audio_.SoundAllPause();
  EXPECT_TRUE(audio_.BGMSource()->isPaused());
  audio_.BGMReplay();
  EXPECT_TRUE(audio_.BGMSource()->isPlaying());
  // The music plays again, so the one source still paused is the effect's.
  int paused = 0;
  for (int i = 0; i < audio_.sceneObject().ChildCount(); ++i) {
    if (auto* s = audio_.sceneObject().Child(i).GetComponent<Engine::AudioSource>()) paused += s->isPaused();
  }
  EXPECT_EQ(paused, 1);
  audio_.StopAllAudio();
  EXPECT_EQ(audio_.PlayingSourceCount(), 0);
  EXPECT_FALSE(audio_.BGMSource()->isPlaying());
}

TEST_F(AudioControllerTest, TheMusicVolumeHookReachesTheService) {
  // The ads' pause (platform services) silences the music through this hook.
  App::MusicVolume& music = App::SoundMusic();
  // An empty std::function would throw when called, so both hooks are checked first.
  ASSERT_TRUE(music.get && music.set);
  audio_.SetMusicVolume(0.8f);
  audio_.BGMPlay("m@5.0");
  EXPECT_FLOAT_EQ(music.get(), 0.8f);
  music.set(0);
  EXPECT_EQ(audio_.GetMusicVolume(), 0);
}

}  // namespace
