/*
 * Keeps an audio source's clock and records what it plays. Play rewinds the time and appends to
 * one process-wide journal; OnFrame then advances the time while the source plays unpaused, until
 * a one-shot clip ends or a looping one wraps.
 */
#include "engine/present/AudioSource.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Engine {

namespace {
bool journalOn = true;
}

std::vector<AudioJournalEntry>& AudioJournal::Entries() {
  static std::vector<AudioJournalEntry> entries;
  return entries;
}
void AudioJournal::SetEnabled(bool on) { journalOn = on; }
bool AudioJournal::Enabled() { return journalOn; }

void AudioSource::Play() {
  playing_ = true;
  paused_ = false;
  time_ = 0;
  if (journalOn) {
    // Without a runtime the entry gets frame 0.
    std::int64_t frame = Runtime::Exists() ? Runtime::Current().time().FrameCount() : 0;
    AudioJournal::Entries().push_back({clip ? clip->name : std::string(), sceneObject().Name(), volume, pitch, loop, frame});
  }
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  playing_ = paused_ = false;
  time_ = 0;
}

void AudioSource::OnFrame() {
  if (!isPlaying()) return;
  // Ending here on a zero length also keeps the wrapping loop below from running forever.
  if (!clip || clip->length <= 0) {
    playing_ = false;
    return;
  }
  time_ += static_cast<float>(runtime().time().UnscaledDeltaTime()) * pitch;
  if (time_ >= clip->length) {
    if (loop) {
      while (time_ >= clip->length) time_ -= clip->length;
    } else {
      playing_ = false;
      time_ = 0;
    }
  }
}

}  // namespace Engine
