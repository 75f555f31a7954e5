#pragma once
// The app's sound service: a growing pool of effect sources, each playing a sound under a text key
// with a play mode and a lifetime, and one looping music source with a ten-step fade. A scene
// singleton under "Boot", made at start-up. Sounds load by asset path through the view's asset
// hooks (ViewAssets.h). Nothing is heard (engine/present/AudioSource.h): the sources keep what
// plays. Main thread only.
//
// Keys: the given key, or the audio name when none is given, with every "/" removed; each effect
// source's object is named after its key. SoundStop stops every sound whose key contains the
// search text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneSingleton.h"
#include "engine/present/AudioSource.h"

namespace Game {

enum class OnlyType {
  Non = 0,       // always start a new sound
  Continue = 1,  // nothing while a sound with the same key plays
  Replay = 2,    // stop every sound whose key contains the key, then start
};

class AudioController : public Engine::SceneSingleton<AudioController> {
 public:
  static constexpr int AllocSound = 4;

  AudioController() = default;
  AudioController(const AudioController&) = delete;

  // Effect sounds. An empty key means "no key".
  void SoundPlay(std::string_view audioname, float volume = 1, std::string_view audioKey = {},
                 OnlyType onlyType = OnlyType::Non);
  void PlayClip(std::shared_ptr<const Engine::AudioClipData> audioClip, float volume = 1, std::string_view name = {},
                OnlyType onlyType = OnlyType::Non);
  bool IsSoundPlaying(std::string_view name);
  void SoundStop(std::string_view audioname, std::string_view audioKey = {});
  void SetEffectVolume(float fVolume) { _fEffectVolume = fVolume; }
  float GetEffectVolume() const { return _fEffectVolume; }

  // Music.
  void SetMusicVolume(float fVolume);
  float GetMusicVolume() const;
  void BGMSetVolume(float volume);
  void BGMPlay(std::string_view bgmname, float volume = 1);
  void BGMPause();
  void BGMReplay();
  void BGMStop();
  // Fades the music out in ten steps over `duration` seconds, telling cb the progress (0.1 ... 1).
  void DonwBGMVolume(float duration, std::function<void(float)> cb);

  void SoundAllPause();
  void StopAllAudio();
  // The lifetime bookkeeping of one physics step (run by every fixed step).
  void UpdateSourceTimes(double step);

  // What a test or tool reads.
  int FreeSourceCount() const { return static_cast<int>(objectStack.size()); }
  int PlayingSourceCount() const { return static_cast<int>(lsAudioSource.size()); }
  int SourceCount() const { return sourcesMade_; }
  Engine::AudioSource* BGMSource() const { return BGMAudioSource.Get(); }
  const std::string& MusicName() const;
  // The keys of the playing effect sources, oldest first.
  std::vector<std::string> PlayingKeys() const;

  void OnFixedStep() override;

 protected:
  void Init() override;
  void OnDestroy() override;

 private:
  Engine::AudioSource& NewSource();
  void FreeAt(std::size_t index);
  const std::string& KeyOf(std::string_view text);  // "/" removed, in a reused buffer
  static Engine::Routine Fade(AudioController& self, float duration, std::function<void(float)> cb);

  Engine::Handle<Engine::AudioSource> BGMAudioSource;
  std::vector<Engine::Handle<Engine::AudioSource>> objectStack;
  std::vector<Engine::Handle<Engine::AudioSource>> lsAudioSource;
  std::vector<OnlyType> lsAudioOnlyType;
  std::vector<float> lsAudioSourceTime;
  float _fEffectVolume = 1;
  float _fMusicVolume = 1;
  bool ownsMusicHook_ = false;  // this service installed App::SoundMusic
  Engine::Handle<Engine::AudioListener> audioListener;
  Engine::RoutineHandle c;
  float dw = 0;
  float musicFactor_ = 1;
  int sourcesMade_ = 0;
  std::string key_, search_;
};

}  // namespace Game
