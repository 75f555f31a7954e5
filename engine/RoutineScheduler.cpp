/*
 * Runs coroutines as cooperative routines, each held in a slot of a table and owned by a
 * component. Start runs the first step at once; each co_await then passes through await_transform
 * and Make, and Suspend files the wait in one of three lists or among the waiters of another
 * routine. At the three points of a frame, Process sifts one list and resumes what is ready, while
 * DrainWoken resumes routines whose awaited routine has ended. Slots are reused, so handles and
 * waits also carry a generation, which End raises. Resuming or destroying a frame runs user code
 * that may grow the table, so a Slot reference taken before it may dangle afterwards.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

namespace Engine {

// ---- Routine and its promise ----

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    // Emptying the source leaves one owner of the frame, so it is destroyed once.
    frame_ = std::exchange(other.frame_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (frame_) frame_.destroy();  // never started
}

// Only marks the slot. Resume is still below on the stack and ends the routine once resume()
// returns.
void Routine::promise_type::FinalAwaiter::await_suspend(Frame frame) noexcept {
  promise_type& promise = frame.promise();
  promise.scheduler_->slots_[promise.slot_].finished = true;
}

// Rethrows the current exception to learn its type and logs it. As nothing is thrown on, the
// coroutine goes to its final suspend point and ends like one that returned.
void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  const Component* owner = scheduler_->slots_[slot_].owner;
  Log::Exception("routine of " + (owner ? owner->Name() : std::string("?")) + " failed: " + what);
}

detail::WaitAwaiter Routine::promise_type::Make(detail::Wait wait, bool ready) {
  // A stopped routine suspends at every wait, even one that is already over, and so ends there.
  if (ready && scheduler_->slots_[slot_].stopping) ready = false;
  return detail::WaitAwaiter(*scheduler_, slot_, std::move(wait), ready);
}

namespace {
detail::Wait WaitOf(detail::WaitKind kind) {
  detail::Wait wait;
  wait.kind = kind;
  return wait;
}
}  // namespace

detail::WaitAwaiter Routine::promise_type::await_transform(NextFrame) { return Make({}, false); }

detail::WaitAwaiter Routine::promise_type::await_transform(WaitFixedStep) {
  return Make(WaitOf(detail::WaitKind::FixedStep), false);
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitEndOfFrame) {
  return Make(WaitOf(detail::WaitKind::EndOfFrame), false);
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds seconds) {
  detail::Wait wait = WaitOf(detail::WaitKind::Seconds);
  wait.seconds = Time::FromSeconds(seconds.seconds);
  return Make(std::move(wait), false);
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds seconds) {
  detail::Wait wait = WaitOf(detail::WaitKind::RealSeconds);
  wait.seconds = Time::FromSeconds(seconds.seconds);
  return Make(std::move(wait), false);
}

// The condition is asked once here, so a wait that is already over costs no frame. If it throws
// here, the exception rises in the routine's own body, which may catch it; one thrown later, in
// Process, ends the routine.
detail::WaitAwaiter Routine::promise_type::await_transform(WaitUntil until) {
  bool ready = until.condition();
  detail::Wait wait = WaitOf(detail::WaitKind::Condition);
  wait.condition = std::make_unique<std::function<bool()>>(std::move(until.condition));
  return Make(std::move(wait), ready);
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitWhile whilst) {
  bool ready = !whilst.condition();
  detail::Wait wait = WaitOf(detail::WaitKind::Condition);
  // FrameWaitReady compares the answer with this flag: a condition that is still true gives true
  // != true, so the wait goes on; false != true ends it.
  wait.negate = true;
  wait.condition = std::make_unique<std::function<bool()>>(std::move(whilst.condition));
  return Make(std::move(wait), ready);
}

detail::WaitAwaiter Routine::promise_type::await_transform(const AsyncOperation& operation) {
  detail::Wait wait = WaitOf(detail::WaitKind::Operation);
  // Only the address is kept, so the operation must live until the wait is over.
  wait.operation = &operation;
  return Make(std::move(wait), operation.IsDone());
}

detail::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle routine) {
  detail::Wait wait = WaitOf(detail::WaitKind::Routine);
  wait.routine = routine;
  return Make(std::move(wait), !scheduler_->Running(routine));
}

detail::WaitAwaiter Routine::promise_type::await_transform(Routine nested) {
  RoutineScheduler& scheduler = *scheduler_;
  const auto& self = scheduler.slots_[slot_];
  if (self.stopping) return Make({}, false);  // this routine is ending: the nested one never starts
  detail::Wait wait = WaitOf(detail::WaitKind::Routine);
  // The nested routine gets the same owner and runs its first step inside this call. That step may
  // grow the slot table, so self is not used after it. An empty Routine gives an empty handle,
  // which is not running, and the wait is over at once.
  wait.routine = scheduler.Start(*self.owner, std::move(nested));
  wait.nested = true;
  bool ready = !scheduler.Running(wait.routine);
  return Make(std::move(wait), ready);
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<>) { scheduler_.Suspend(slot_, std::move(wait_)); }

bool RoutineHandle::Running() const {
  const RoutineScheduler* scheduler = RoutineScheduler::Current();
  return scheduler && scheduler->Running(*this);
}

// ---- The scheduler ----

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time), serial_(nextSerial_++) { current_ = this; }

// Destroys the frames directly, without End, so the owners' lists are not touched.
RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : slots_) {
    if (slot.frame) std::exchange(slot.frame, nullptr).destroy();
  }
  if (current_ == this) current_ = nullptr;
}

bool RoutineScheduler::Running(RoutineHandle routine) const {
  // The serial tells apart handles of different schedulers, whose slot and generation numbers can
  // be equal: slot 0, generation 1 is the first routine of each.
  return routine.scheduler_ == serial_ && Alive(routine.slot_, routine.generation_);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.frame_) return {};
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.frame = std::exchange(routine.frame_, nullptr);
  s.owner = &owner;
  s.nested = {};
  s.running = s.finished = s.stopping = false;
  s.frame.promise().scheduler_ = this;
  s.frame.promise().slot_ = slot;
  owner.routines_.push_back(slot);
  ++running_;
  // Taken before the first step: a routine that ends within it raises the generation, and a handle
  // made afterwards would fit the slot's next routine.
  RoutineHandle handle = HandleOf(slot);
  Resume(slot);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (Running(routine)) End(routine.slot_);
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.routines_.empty()) return;
  // Ending one routine runs destructors that may start or stop others: work from handles.
  std::vector<RoutineHandle> routines;
  for (std::uint32_t slot : owner.routines_) routines.push_back(HandleOf(slot));
  for (RoutineHandle routine : routines) Stop(routine);
}

void RoutineScheduler::Resume(std::uint32_t slot) {
  slots_[slot].running = true;
  slots_[slot].frame.resume();
  Slot& s = slots_[slot];  // the table may have grown meanwhile
  s.running = false;
  // A stop asked for during the step was only noted by End, as a frame cannot be destroyed while
  // it runs; it is carried out here.
  if (s.finished || s.stopping) End(slot);
}

void RoutineScheduler::End(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.frame) return;
  if (s.running) {
    s.stopping = true;  // ends when its step returns
    return;
  }
  // The slot is emptied and its generation raised before the frame is destroyed, so destructors
  // that stop this routine again find it gone.
  Routine::Frame frame = std::exchange(s.frame, nullptr);
  // Generations skip 0 when they wrap: 4294967295 is followed by 1.
  if (++s.generation == 0) s.generation = 1;
  RoutineHandle nested = std::exchange(s.nested, {});
  // Waiters are only queued here; the next DrainWoken resumes them, not the code that ended this
  // routine.
  woken_.insert(woken_.end(), s.waiters.begin(), s.waiters.end());
  s.waiters.clear();
  if (Component* owner = std::exchange(s.owner, nullptr)) {
    auto& mine = owner->routines_;
    mine.erase(std::find(mine.begin(), mine.end(), slot));
  }
  --running_;
  frame.destroy();  // runs the destructors of its locals
  // Freed only after the destructors have run, so a routine they start cannot take this slot
  // meanwhile.
  freeSlots_.push_back(slot);
  Stop(nested);
}

void RoutineScheduler::Suspend(std::uint32_t slot, detail::Wait wait) {
  Slot& s = slots_[slot];
  if (s.stopping) {
    // Stopped while its nested routine ran its first step: that one ends with it.
    if (wait.nested) Stop(wait.routine);
    return;
  }
  auto add = [&](std::vector<Waiting>& list, std::int64_t tag, std::chrono::nanoseconds due) {
    list.push_back({slot, s.generation, tag, due, wait.kind, wait.negate, wait.operation, std::move(wait.condition)});
  };
  switch (wait.kind) {
    case detail::WaitKind::FixedStep:
      add(fixedWaits_, time_.FixedStepCount(), {});
      return;
    case detail::WaitKind::EndOfFrame:
      // While frame 7 runs, endOfFrameDone_ is 6 and the tag is 7, met at the end of that frame. A
      // wait begun during that end gets tag 8 and lasts until the next one.
      add(endOfFrameWaits_, endOfFrameDone_ + 1, {});
      return;
    case detail::WaitKind::Routine:
      slots_[wait.routine.slot_].waiters.push_back(HandleOf(slot));
      if (wait.nested) s.nested = wait.routine;
      return;
    case detail::WaitKind::Seconds:
      add(frameWaits_, time_.FrameCount(), time_.ScaledNow() + wait.seconds);
      return;
    case detail::WaitKind::RealSeconds:
      add(frameWaits_, time_.FrameCount(), time_.UnscaledNow() + wait.seconds);
      return;
    default:
      add(frameWaits_, time_.FrameCount(), {});
      return;
  }
}

bool RoutineScheduler::FrameWaitReady(const Waiting& w) const {
  // A wait begun at frame count 10 is not looked at before count 11, so even a wait of zero
  // seconds lasts into the next frame.
  if (time_.FrameCount() <= w.tag) return false;
  switch (w.kind) {
    case detail::WaitKind::Seconds: return time_.ScaledNow() >= w.due;
    case detail::WaitKind::RealSeconds: return time_.UnscaledNow() >= w.due;
    case detail::WaitKind::Condition: return (*w.condition)() != w.negate;
    case detail::WaitKind::Operation: return w.operation->IsDone();
    default: return true;
  }
}

bool RoutineScheduler::FixedWaitReady(const Waiting& w) const { return time_.FixedStepCount() > w.tag; }

bool RoutineScheduler::EndOfFrameWaitReady(const Waiting& w) const { return endOfFrameDone_ >= w.tag; }

// Compacts the list in place while resuming. Of the waits a, b, c, d with a and c ready, b moves
// to place 0 and d to 1; a wait e added meanwhile at place 4 moves to 2, and the rest is cut off.
// Waits past count are not asked in this pass.
void RoutineScheduler::Process(std::vector<Waiting>& list, bool (RoutineScheduler::*ready)(const Waiting&) const) {
  std::size_t count = list.size(), kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!Alive(list[i].slot, list[i].generation)) continue;
    // A condition or an operation is user code, which may start routines and so grow the list:
    // such a wait is taken out of the list while it is asked.
    bool asksUser = list[i].kind == detail::WaitKind::Condition || list[i].kind == detail::WaitKind::Operation;
    if (!asksUser) {
      if ((this->*ready)(list[i])) {
        Resume(list[i].slot);  // the entry is not looked at again: the list may have grown
      } else {
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
      }
      continue;
    }
    Waiting entry = std::move(list[i]);
    bool go = false;
    try {
      go = (this->*ready)(entry);
    } catch (const std::exception& e) {
      Log::Exception(std::string("routine wait condition failed: ") + e.what());
      End(entry.slot);
      continue;
    }
    if (!Alive(entry.slot, entry.generation)) continue;  // the condition stopped it
    if (go) {
      Resume(entry.slot);
    } else {
      list[kept++] = std::move(entry);
    }
  }
  // Waits that began during this pass follow the ones kept.
  std::size_t added = list.size() - count;
  std::move(list.begin() + static_cast<std::ptrdiff_t>(count), list.end(), list.begin() + static_cast<std::ptrdiff_t>(kept));
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept + added), list.end());
}

void RoutineScheduler::DrainWoken() {
  while (!woken_.empty()) {
    // Resumed routines may end and queue more waiters, so the queue is swapped out before it is
    // walked, and the loop repeats until a round adds none.
    std::swap(woken_, wokenScratch_);
    for (RoutineHandle routine : wokenScratch_) {
      // A waiter may have been stopped since it was queued; its old generation shows it.
      if (Alive(routine.slot_, routine.generation_)) {
        slots_[routine.slot_].nested = {};
        Resume(routine.slot_);
      }
    }
    wokenScratch_.clear();
  }
}

void RoutineScheduler::AfterFixedStep() {
  DrainWoken();
  Process(fixedWaits_, &RoutineScheduler::FixedWaitReady);
  // Drained again so that routines waiting for one that ended in this pass go on in the same
  // phase.
  DrainWoken();
}

void RoutineScheduler::RoutinesPhase() {
  DrainWoken();
  Process(frameWaits_, &RoutineScheduler::FrameWaitReady);
  DrainWoken();
}

void RoutineScheduler::EndOfFrame() {
  // Set before anything is resumed, so a routine woken here that waits for the end of frame again
  // gets the next frame's tag.
  endOfFrameDone_ = time_.FrameCount();
  DrainWoken();
  Process(endOfFrameWaits_, &RoutineScheduler::EndOfFrameWaitReady);
  DrainWoken();
}

}  // namespace Engine
