#pragma once
// Buffers lent out and handed back. Work that may start again inside itself (a hook that changes
// the hierarchy while the hierarchy's hooks run, a layout controller that forces another layout)
// borrows a buffer of its own for each call, and once the pool is warm no call allocates.
//
//   BufferPool<std::vector<int>> pool;
//   { auto lease = pool.Borrow(); lease->push_back(1); }   // cleared and back in the pool
//
// T is default-constructible and movable, with clear(). Main thread only.
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class BufferPool {
 public:
  class Lease {
   public:
    explicit Lease(BufferPool& pool) : pool_(&pool) {
      if (!pool.spare_.empty()) {
        buffer_ = std::move(pool.spare_.back());
        pool.spare_.pop_back();
      }
    }
    ~Lease() {
      buffer_.clear();
      try {
        pool_->spare_.push_back(std::move(buffer_));
      } catch (...) {  // no room to keep it: it is freed instead
      }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    T& operator*() { return buffer_; }
    T* operator->() { return &buffer_; }

   private:
    BufferPool* pool_;
    T buffer_;
  };

  // A cleared buffer, the pool's own again when the lease ends.
  Lease Borrow() { return Lease(*this); }

 private:
  std::vector<T> spare_;
};

}  // namespace Engine
