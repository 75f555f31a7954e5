/*
 * Works out particle counts from a clock instead of tracking particles. Step moves the clock; the
 * emitted and living counts are then computed from the settings and the times of the last stop and
 * clear. The public controls act on one system or on a whole subtree, while a frame steps its own
 * system. Since counts come from the current settings, changing these mid-run also changes the
 * counts for time already past.
 */
#include "engine/present/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Engine {

namespace {

template <class F>
void Walk(SceneObject& object, F& f) {
  for (ParticleSystem* p : object.GetComponents<ParticleSystem>()) f(*p);
  for (int i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), f);
}

// Particles emitted from the start of emission up to emission time t (seconds after the delay).
double EmittedBy(const ParticleSystem::Main& main, const ParticleSystem::Emission& emission, double t) {
  if (!emission.enabled || t < 0) return 0;
  const double cycle = std::max(1e-6, static_cast<double>(main.duration));
  if (!main.loop) return emission.burst + emission.rateOverTime * std::min(t, cycle);
  const double cycles = std::floor(t / cycle);
  // Whole cycles, then the running one, whose burst has already fired: duration 1, rate 10, burst
  // 5 and t 2.5 give 2 * 15 + 5 + 5 = 40.
  return cycles * (emission.burst + emission.rateOverTime * cycle) + emission.burst +
         emission.rateOverTime * (t - cycles * cycle);
}

}  // namespace

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // Starts at this object, so other systems on it are reached as well as the descendants'.
  Walk(sceneObject(), f);
}

void ParticleSystem::OnCreate() {
  if (main.playOnAwake && !awoken_) {
    awoken_ = true;
    playing_ = emitting_ = true;
  }
}

void ParticleSystem::OnFrame() {
  if (playing_) Step(static_cast<float>(runtime().time().DeltaTime()));
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) {
    if (!p.playing_) {
      if (p.stoppedAt_ >= 0 || p.total_ == 0) {  // a fresh cycle after a stop
        p.time_ = p.total_ = 0;
        p.emitted_ = 0;
        p.clearedAt_ = -1;
      }
      p.stoppedAt_ = -1;
    }
    p.playing_ = p.emitting_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForSystems(withChildren, [behavior](ParticleSystem& p) {
    // A second Stop must not move the recorded time, or emission would seem to have gone on until
    // then.
    if (p.emitting_) p.stoppedAt_ = p.total_;
    p.emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) p.clearedAt_ = p.total_;
    // Comes last because particleCount reads the stop and clear times set above.
    p.playing_ = p.particleCount() > 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) {
    p.clearedAt_ = p.total_;
    if (!p.emitting_) p.playing_ = false;
  });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForSystems(withChildren, [seconds, restart](ParticleSystem& p) {
    if (restart) {
      p.time_ = p.total_ = 0;
      p.emitted_ = 0;
      p.stoppedAt_ = p.clearedAt_ = -1;
      p.playing_ = p.emitting_ = true;
    }
    if (!p.playing_ && !restart) return;
    p.Step(seconds);
  });
}

void ParticleSystem::Step(float seconds) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(seconds > 0)) return;
  total_ += seconds;
  const float cycle = std::max(1e-6f, main.duration);
  time_ = main.loop ? std::fmod(total_, cycle) : std::min(total_, cycle);
  const float emitUntil = stoppedAt_ >= 0 ? stoppedAt_ : total_;
  emitted_ = static_cast<std::int64_t>(std::floor(EmittedBy(main, emission, emitUntil - main.startDelay)));
  if (!main.loop && total_ >= main.startDelay + main.duration) emitting_ = false;
  if (!emitting_ && particleCount() == 0) playing_ = false;
}

int ParticleSystem::particleCount() const {
  // Alive: born after the last clear and less than a lifetime ago.
  const double now = total_;
  const double emitUntil = std::min<double>(stoppedAt_ >= 0 ? stoppedAt_ : now, now);
  // The -1e30 means no clear yet, which leaves the lifetime as the only limit.
  const double bornFrom = std::max<double>(now - main.startLifetime, clearedAt_ >= 0 ? clearedAt_ : -1e30);
  const double before = EmittedBy(main, emission, bornFrom - main.startDelay);
  const double upTo = EmittedBy(main, emission, emitUntil - main.startDelay);
  // Rate 100, delay 0.5, lifetime 0.25, stopped at 0.6, now 0.8: 10 emitted less 5 born before
  // 0.55 leaves 5. Later the second number outgrows the first, hence the floor at 0.
  return std::max(0, static_cast<int>(std::floor(upTo) - std::floor(before)));
}

}  // namespace Engine
