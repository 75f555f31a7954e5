#pragma once
// The base of the asset system's asynchronous work (pack loaders, asset loaders, pack file
// requests, downloads): an operation a routine can wait on (co_await), stepped once a frame by its
// driver, and pooled per class. A pooled object is never freed while in use: Get() hands out a
// free one (or a new one numbered ++sequence), Dispose() clears it and puts it back.
#include <deque>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace Game {

class ResourceAsyncOperation : public Engine::AsyncOperation {
 public:
  bool MoveNext() const { return !IsDone(); }  // the enumerator's advance: true while waiting
  virtual void Update() = 0;                    // the per-frame step
  virtual void Dispose() {}
  bool isDone() const { return IsDone(); }
  float progress() const { return Progress(); }
};

template <class T>
class ResourcePool {
 public:
  static T* Get() {
    if (!free_.empty()) {
      T* item = free_.front();
      free_.pop_front();
      item->pooled_ = false;
      return item;
    }
    all_.push_back(std::unique_ptr<T>(new T(++sequence)));
    return all_.back().get();
  }
  // Back to the end of the pool; an object already there is not added twice.
  static void Recycle(T* item) {
    if (!item || item->pooled_) return;
    item->pooled_ = true;
    free_.push_back(item);
  }
  // Frees the objects in the pool.
  static void CleanUp() {
    for (T* item : free_) {
      for (auto it = all_.begin(); it != all_.end(); ++it) {
        if (it->get() == item) {
          all_.erase(it);
          break;
        }
      }
    }
    free_.clear();
  }
  static std::size_t FreeCount() { return free_.size(); }
  static inline int sequence = 0;

 private:
  static inline std::vector<std::unique_ptr<T>> all_;
  static inline std::deque<T*> free_;
};

// What every pooled class carries: its creation number and whether it is in the pool.
class Pooled {
 public:
  int Sequence() const { return sequence_; }

 protected:
  explicit Pooled(int sequence) : sequence_(sequence) {}

 private:
  template <class>
  friend class ResourcePool;
  int sequence_;
  bool pooled_ = false;
};

}  // namespace Game

namespace Game {

// A plain waitable record for the scripts: a count, and done when they say so.
class TextAsyncOperation final : public Engine::AsyncOperation {
 public:
  int count = 0;
  bool isDone = false;
  bool MoveNext() const { return !isDone; }
  bool IsDone() const override { return isDone; }
  float Progress() const override { return isDone ? 1.0f : 0.0f; }
};

}  // namespace Game
