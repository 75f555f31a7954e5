#pragma once
// Sound as data. Nothing is heard: an audio source keeps its clip, volume, pitch, loop flag and
// play state and moves its playing time on with the frames; every Play is written to the audio
// journal, which tests and tools read to learn what played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine {

// The facts of a sound (no samples).
struct AudioClipData {
  std::string name;  // the asset path it was loaded from, or its object name
  float length = 0;  // seconds
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource&) = default;

  std::shared_ptr<const AudioClipData> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;

  void Play();     // from the start (writes a journal line)
  void Pause();    // keeps the playing time
  void UnPause();
  void Stop();     // back to time 0
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  float time() const { return time_; }  // seconds into the clip

  void OnFrame() override;  // moves the time on by the frame's unscaled time × pitch

 private:
  bool playing_ = false, paused_ = false;
  float time_ = 0;
};

// The scene's ears; one is expected per scene. A marker: nothing is mixed.
class AudioListener : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener&) = default;
  static inline float volume = 1;  // the master volume
  static inline bool pause = false;
};

// Every Play of every source, in order (main thread only).
struct AudioJournalEntry {
  std::string clip;
  std::string object;  // the source's object name at the moment it played
  float volume = 0, pitch = 0;
  bool loop = false;
  std::int64_t frame = 0;
};
class AudioJournal {
 public:
  static std::vector<AudioJournalEntry>& Entries();
  static void Clear() { Entries().clear(); }
  static void SetEnabled(bool on);  // off: Play writes nothing (the benchmarks)
  static bool Enabled();
};

}  // namespace Engine
