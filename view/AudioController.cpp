/*
 * Plays effect sounds from a pool of reusable sources and music from one looping source. Starting
 * an effect takes a source off the free stack and enters it in three parallel lists (source,
 * remaining time, mode); FreeAt returns it when its time runs out or SoundStop matches its key.
 * The key is kept as the name of the source's scene object, so lookups compare names. The music's
 * volume is a base times a factor, and the fade lowers the base step by step.
 */
#include "view/AudioController.h"

#include <algorithm>

#include "app/SoundHooks.h"
#include "engine/Runtime.h"
#include "engine/present/SceneWalk.h"
#include "view/ViewAssets.h"

namespace Game {

namespace {
const std::string kNone;
}

void AudioController::Init() {
  Engine::SceneObject& self = sceneObject();
  Engine::AudioListener* listener = self.GetComponent<Engine::AudioListener>();
  audioListener = listener ? *listener : self.AddComponent<Engine::AudioListener>();
  objectStack.reserve(AllocSound * 2);
  lsAudioSource.reserve(AllocSound * 2);
  lsAudioOnlyType.reserve(AllocSound * 2);
  lsAudioSourceTime.reserve(AllocSound * 2);
  for (int i = 0; i < AllocSound; ++i) objectStack.emplace_back(NewSource());
  // The services below the view (the ads' pause) reach the music of the service through this hook.
  if (&Instance() == this) {
    // The functions hold this, so OnDestroy has to take them out again; the flag keeps another
    // instance from removing them.
    App::SoundMusic() = {[this] { return GetMusicVolume(); }, [this](float volume) { SetMusicVolume(volume); }};
    ownsMusicHook_ = true;
  }
}

void AudioController::OnDestroy() {
  if (ownsMusicHook_) App::SoundMusic() = {};
}

Engine::AudioSource& AudioController::NewSource() {
  Engine::SceneObject& obj = runtime().CreateObject("SoundClip");
  obj.SetParent(&sceneObject(), false);
  ++sourcesMade_;
  return obj.AddComponent<Engine::AudioSource>();
}

// Copies the pieces between slashes: "ui/click" becomes "uiclick". The result is the shared buffer
// key_, overwritten by the next call, so a caller that needs it longer must copy it. The text must
// not point into key_, which is cleared first.
const std::string& AudioController::KeyOf(std::string_view text) {
  key_.clear();
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t slash = std::min(text.find('/', from), text.size());
    key_.append(text.substr(from, slash - from));
    from = slash + 1;
  }
  return key_;
}

void AudioController::SoundPlay(std::string_view audioname, float volume, std::string_view audioKey,
                                OnlyType onlyType) {
  // Must come before KeyOf below: SoundStop also fills key_, and key refers to that buffer until
  // PlayClip is done with it.
  if (onlyType == OnlyType::Replay) SoundStop(audioname, audioKey);
  const std::string& key = KeyOf(audioKey.empty() ? audioname : audioKey);
  if (onlyType == OnlyType::Continue) {
    for (auto& h : lsAudioSource) {
      if (Engine::AudioSource* s = h.Get(); s && s->sceneObject().Name() == key) return;
    }
  }
  std::shared_ptr<const Engine::AudioClipData> clip = GameView::LoadAudioClip(audioname);
  if (!clip) return;
  PlayClip(std::move(clip), volume, key, onlyType);
}

void AudioController::PlayClip(std::shared_ptr<const Engine::AudioClipData> audioClip, float volume,
                               std::string_view name, OnlyType onlyType) {
  if (!audioClip) return;
  Engine::AudioSource* source = nullptr;
  while (!objectStack.empty() && !source) {
    source = objectStack.back().Get();
    objectStack.pop_back();
  }
  if (!source) source = &NewSource();  // the pool grows without bound
  if (name.empty()) {
    source->sceneObject().AssignName("SoundClip");
  } else if (name.data() == key_.data()) {
    // The name already is key_, as when SoundPlay calls; passing it through KeyOf would clear the
    // text before reading it.
    source->sceneObject().AssignName(key_);
  } else {
    source->sceneObject().AssignName(KeyOf(name));
  }
  lsAudioSource.emplace_back(*source);
  // A 2 s clip at time scale 0.5 gets 2 * 0.5 + 0.2 = 1.2. UpdateSourceTimes counts this down and
  // frees the source without asking whether it still plays.
  lsAudioSourceTime.push_back(static_cast<float>(audioClip->length * runtime().time().TimeScale() + 0.2));
  lsAudioOnlyType.push_back(onlyType);
  source->pitch = 1;
  source->volume = _fEffectVolume * volume;
  source->clip = std::move(audioClip);
  source->Play();
}

bool AudioController::IsSoundPlaying(std::string_view name) {
  const std::string& key = KeyOf(name);
  for (auto& h : lsAudioSource) {
    if (Engine::AudioSource* s = h.Get(); s && s->sceneObject().Name() == key) return true;
  }
  return false;
}

// The three lists share one index, so the same entry must leave each of them. Later entries move
// down, which is why the callers walk from the end. A destroyed source is not returned to the
// pool.
void AudioController::FreeAt(std::size_t index) {
  if (Engine::AudioSource* s = lsAudioSource[index].Get()) {
    s->clip = nullptr;
    objectStack.push_back(lsAudioSource[index]);
  }
  lsAudioSource.erase(lsAudioSource.begin() + static_cast<std::ptrdiff_t>(index));
  lsAudioSourceTime.erase(lsAudioSourceTime.begin() + static_cast<std::ptrdiff_t>(index));
  lsAudioOnlyType.erase(lsAudioOnlyType.begin() + static_cast<std::ptrdiff_t>(index));
}

// A search for "click" also ends "uiclick", and an empty search ends every sound, since each name
// contains it. Entries whose source was destroyed are removed too.
void AudioController::SoundStop(std::string_view audioname, std::string_view audioKey) {
  search_ = KeyOf(audioKey.empty() ? audioname : audioKey);
  for (std::size_t i = lsAudioSource.size(); i-- > 0;) {
    Engine::AudioSource* s = lsAudioSource[i].Get();
    if (s && s->sceneObject().Name().find(search_) == std::string::npos) continue;
    if (s) s->Stop();
    FreeAt(i);
  }
}

void AudioController::UpdateSourceTimes(double step) {
  for (std::size_t i = lsAudioSource.size(); i-- > 0;) {
    lsAudioSourceTime[i] -= static_cast<float>(step);
    if (lsAudioSourceTime[i] <= 0) FreeAt(i);
  }
}

void AudioController::OnFixedStep() { UpdateSourceTimes(runtime().time().FixedDeltaTime()); }

std::vector<std::string> AudioController::PlayingKeys() const {
  std::vector<std::string> keys;
  for (auto& h : lsAudioSource) {
    if (Engine::AudioSource* s = h.Get()) keys.push_back(s->sceneObject().Name());
  }
  return keys;
}

// ---- Music ----

const std::string& AudioController::MusicName() const {
  Engine::AudioSource* s = BGMAudioSource.Get();
  return s && s->clip ? s->clip->name : kNone;
}

// Drops the factor as well: base 0.8 with factor 0.5 plays at 0.4, and SetMusicVolume(0.6) then
// gives 0.6, not 0.3.
void AudioController::SetMusicVolume(float fVolume) {
  _fMusicVolume = fVolume;
  musicFactor_ = 1;
  if (Engine::AudioSource* s = BGMAudioSource.Get()) s->volume = _fMusicVolume;
}

float AudioController::GetMusicVolume() const {
  Engine::AudioSource* s = BGMAudioSource.Get();
  return s ? s->volume : 0.0f;
}

void AudioController::BGMSetVolume(float volume) {
  Engine::AudioSource* s = BGMAudioSource.Get();
  if (!s) return;
  musicFactor_ = volume;
  s->volume = _fMusicVolume * volume;
}

void AudioController::BGMPlay(std::string_view bgmname, float volume) {
  BGMStop();
  if (bgmname.empty()) return;
  std::shared_ptr<const Engine::AudioClipData> clip = GameView::LoadAudioClip(bgmname);
  if (!clip) return;
  Engine::AudioSource* s = BGMAudioSource.Get();
  if (!s) {
    Engine::SceneObject& obj = runtime().CreateObject("LoopSound");
    obj.SetParent(&sceneObject(), false);
    s = &obj.AddComponent<Engine::AudioSource>();
    BGMAudioSource = *s;
  }
  // Reads the clip's name, so it must come before the clip is moved away.
  s->sceneObject().AssignName(KeyOf(clip->name.empty() ? std::string_view("LoopSound") : std::string_view(clip->name)));
  s->clip = std::move(clip);
  musicFactor_ = volume;
  s->volume = _fMusicVolume * volume;
  s->loop = true;
  s->pitch = 1;
  s->Play();
}

void AudioController::BGMPause() {
  if (Engine::AudioSource* s = BGMAudioSource.Get()) s->Pause();
}

void AudioController::BGMReplay() {
  Engine::AudioSource* s = BGMAudioSource.Get();
  if (!s) return;
  if (s->isPaused()) {
    s->UnPause();
  } else {
    s->Play();
  }
}

void AudioController::BGMStop() {
  Engine::AudioSource* s = BGMAudioSource.Get();
  if (!s) return;
  s->Stop();
  s->clip = nullptr;
}

void AudioController::DonwBGMVolume(float duration, std::function<void(float)> cb) {
  StopRoutine(c);
  c = StartRoutine(Fade(*this, duration, std::move(cb)));
}

// Over 2 s from volume 0.8, 0.72 is set at once, then one step follows every 0.2 s; the tenth sets
// 0 after 1.8 s. The base volume stays 0 afterwards, so BGMPlay is silent until SetMusicVolume
// raises it.
Engine::Routine AudioController::Fade(AudioController& self, float duration, std::function<void(float)> cb) {
  auto report = [&cb](float progress) {
    if (cb) cb(progress);  // a missing callback is skipped
  };
  if (self.MusicName().empty()) {
    report(1);
    co_return;
  }
  const float v = self.GetMusicVolume();
  self.dw = duration / 10;
  Engine::AudioSource* start = self.BGMAudioSource.Get();
  // Holding the clip keeps its address from being reused, so a different clip cannot pass for it.
  // The source is looked up anew after each wait because it may be gone.
  const std::shared_ptr<const Engine::AudioClipData> clip = start ? start->clip : nullptr;
  for (int i = 1; i <= 10; ++i) {
    Engine::AudioSource* s = self.BGMAudioSource.Get();
    if (!s || s->clip != clip) break;  // the music changed: the remaining steps are skipped
    self.SetMusicVolume(v * (1 - static_cast<float>(i) / 10));
    // The tenth step leaves its report to the line after the loop, which also runs when the music
    // changed, so 1 is reported once either way.
    if (i < 10) {
      report(static_cast<float>(i) / 10);
      co_await Engine::WaitSeconds(self.dw);
    }
  }
  report(1);
}

// ---- Everything ----

void AudioController::SoundAllPause() {
  Engine::ForEachComponentInScenes<Engine::AudioSource>(runtime(), [](Engine::AudioSource& s) { s.Pause(); });
}

void AudioController::StopAllAudio() {
  BGMStop();
  Engine::ForEachComponentInScenes<Engine::AudioSource>(runtime(), [](Engine::AudioSource& s) {
    s.Stop();
    s.clip = nullptr;
  });
  for (auto& h : lsAudioSource) {
    // Only sources from the playing list go back; the free ones are already in the stack and would
    // appear twice.
    if (h.Get()) objectStack.push_back(h);
  }
  lsAudioSource.clear();
  lsAudioSourceTime.clear();
  lsAudioOnlyType.clear();
}

}  // namespace Game
