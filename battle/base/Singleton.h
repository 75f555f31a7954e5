#pragma once
// A lazily created process-wide instance of a plain class T (T has a parameterless constructor):
//   class KeyBoardUtil : public Singleton<KeyBoardUtil> { ... };   KeyBoardUtil::instance()
// The first call creates the instance under a lock; later calls take a lock-free path. Depose()
// forgets the instance, so the next instance() makes a new one. A reference from instance() stays
// valid until Depose(); code that must outlive a Depose() keeps Shared() instead.
#include <atomic>
#include <memory>
#include <mutex>

namespace Game {

template <class T>
class Singleton {
 public:
  static T& instance() {
    if (T* p = instance_.load(std::memory_order_acquire)) return *p;
    std::lock_guard<std::mutex> lock(objLock_);
    if (!holder_) {
      holder_ = std::make_shared<T>();  // a throwing constructor leaves no instance
      instance_.store(holder_.get(), std::memory_order_release);
    }
    return *holder_;
  }

  // The instance with shared ownership: it lives on after Depose() while held.
  static std::shared_ptr<T> Shared() {
    instance();
    std::lock_guard<std::mutex> lock(objLock_);
    return holder_;
  }

  // Forgets the instance; the old one is not told, holders of Shared() keep it.
  static void Depose() {
    std::shared_ptr<T> old;
    {
      std::lock_guard<std::mutex> lock(objLock_);
      instance_.store(nullptr, std::memory_order_release);
      old = std::move(holder_);
    }
  }

  void Dispose() {}

 protected:
  Singleton() = default;

 private:
  static inline std::atomic<T*> instance_{nullptr};
  static inline std::shared_ptr<T> holder_;
  static inline std::mutex objLock_;
};

}  // namespace Game
