#pragma once
// A particle system as data: its timing (duration, start delay, particle lifetime, looping), its
// emission (on or off, particles a second) and its clock. No particle is drawn: the system counts
// what it has emitted and what is still alive, so tests and tools can read the burst.
//
// Time moves only through Play / Simulate / the frame (while playing): Simulate(t, withChildren,
// restart = false) advances the clock by t without starting it again, the way the battle view
// steps its effects frame by frame.
#include <cstdint>

#include "engine/Component.h"

namespace Engine {

class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem&) = default;

  // The set-up (from the asset). The "upper values" of ranges: the longest lifetime and delay.
  struct Main {
    float duration = 1;       // seconds of emission per cycle
    float startDelay = 0;     // seconds before the first emission
    float startLifetime = 1;  // seconds a particle lives
    bool loop = false;
    bool playOnAwake = true;
  } main;
  struct Emission {
    bool enabled = true;
    float rateOverTime = 10;  // particles a second
    int burst = 0;            // particles at the start of a cycle
  } emission;

  void Play(bool withChildren = true);
  // Stops emitting; the living particles live out (StopEmitting), or vanish too (StopEmittingAndClear).
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Advances the clock by `seconds` (restart: from 0 first). Children are the systems of the
  // object's descendants.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particleCount() == 0; }
  float time() const { return time_; }        // seconds since the start of the current cycle
  float totalTime() const { return total_; }  // seconds since Play
  std::int64_t emitted() const { return emitted_; }
  int particleCount() const;  // alive now

  void OnCreate() override;
  void OnFrame() override;

 private:
  template <class F>
  void ForSystems(bool withChildren, F&& f);
  void Step(float seconds);

  bool playing_ = false, emitting_ = false, awoken_ = false;
  float time_ = 0, total_ = 0;
  float stoppedAt_ = -1;   // total time at which emission stopped, -1 while emitting
  float clearedAt_ = -1;   // total time of the last clear: particles born before it are gone
  std::int64_t emitted_ = 0;
};

}  // namespace Engine
