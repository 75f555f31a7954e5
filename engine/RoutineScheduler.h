#pragma once
// Runs the routines of one runtime: starts them, keeps their waits, resumes them at the routine
// points of the frame pump and stops them with their components. See Routine.h for the rules.
// Routines start through Component::StartRoutine, which refuses a component that cannot own one.
#include <cstdint>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace Engine {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  void Stop(RoutineHandle routine);
  void StopAll(Component& owner);
  bool Running(RoutineHandle routine) const;
  std::size_t RunningCount() const { return running_; }

  static const RoutineScheduler* Current() { return current_; }

 private:
  friend class Component;
  friend class Runtime;
  friend class Routine::promise_type;
  friend class detail::WaitAwaiter;

  RoutineHandle Start(Component& owner, Routine routine);
  // The routine points of a frame.
  void AfterFixedStep();
  void RoutinesPhase();
  void EndOfFrame();

  struct Slot {
    Routine::Frame frame;
    std::uint32_t generation = 1;
    Component* owner = nullptr;
    RoutineHandle nested;  // the nested routine this one awaits
    std::vector<RoutineHandle> waiters;
    bool running = false;   // inside its own resume
    bool finished = false;
    bool stopping = false;
  };
  struct Waiting {
    std::uint32_t slot, generation;
    std::int64_t tag;               // the frame or fixed step the wait began in
    std::chrono::nanoseconds due;   // Seconds, RealSeconds
    detail::WaitKind kind;
    bool negate;
    const AsyncOperation* operation;
    std::unique_ptr<std::function<bool()>> condition;
  };

  RoutineHandle HandleOf(std::uint32_t slot) const { return {serial_, slot, slots_[slot].generation}; }
  bool Alive(std::uint32_t slot, std::uint32_t generation) const {
    return slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].frame;
  }
  void Suspend(std::uint32_t slot, detail::Wait wait);
  void Resume(std::uint32_t slot);
  void End(std::uint32_t slot);
  void Process(std::vector<Waiting>& list, bool (RoutineScheduler::*ready)(const Waiting&) const);
  void DrainWoken();
  bool FrameWaitReady(const Waiting& w) const;
  bool FixedWaitReady(const Waiting& w) const;
  bool EndOfFrameWaitReady(const Waiting& w) const;

  const Time& time_;
  std::uint64_t serial_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Waiting> frameWaits_, fixedWaits_, endOfFrameWaits_;
  std::vector<RoutineHandle> woken_, wokenScratch_;
  std::int64_t endOfFrameDone_ = 0;
  std::size_t running_ = 0;

  static inline const RoutineScheduler* current_ = nullptr;
  static inline std::uint64_t nextSerial_ = 1;
};

}  // namespace Engine
