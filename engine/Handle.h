#pragma once
// Weak handles to scene objects and components.
//
//   Handle<Spinner> spinner = object.AddComponent<Spinner>();
//   ...next frame...
//   if (Spinner* s = spinner.Get()) s->Speed(2);   // null once the component was destroyed
//
// A handle never keeps its target alive and never dangles: once the target is destroyed it reads
// as null, compares equal to nullptr and to every other dead handle. Copying a handle is free;
// testing it is one table read. Handles are the only way to hold on to a scene object or component
// across frames. Main thread only.
#include "engine/Object.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Raised when a dead handle is dereferenced with -> or *.
class MissingObject : public std::logic_error {
 public:
  MissingObject() : std::logic_error("the object behind this handle has been destroyed") {}
};

namespace detail {

// While an object tree is being copied, handles copied along with its components are turned
// from the originals to their copies (see Runtime::Instantiate).
class HandleRemap {
 public:
  struct Entry {
    std::uint32_t slot, generation;
    ReservedSlot copy;
  };
  explicit HandleRemap(std::vector<Entry> entries);  // sorted by slot
  ~HandleRemap();
  HandleRemap(const HandleRemap&) = delete;
  HandleRemap& operator=(const HandleRemap&) = delete;

  static void Apply(std::uint32_t& slot, std::uint32_t& generation) noexcept;

 private:
  std::vector<Entry> entries_;
  HandleRemap* outer_;
};

inline thread_local HandleRemap* activeRemap = nullptr;

}  // namespace detail

template <class T>
class Handle {
 public:
  Handle() noexcept = default;
  Handle(std::nullptr_t) noexcept {}
  Handle(T& target) noexcept : Handle(static_cast<const Object&>(target)) {}
  Handle(T* target) noexcept {
    if (target) *this = Handle(*target);
  }
  template <class U>
    requires std::derived_from<U, T>
  Handle(const Handle<U>& other) noexcept : slot_(other.slot_), generation_(other.generation_) {
    Remap();
  }
  Handle(const Handle& other) noexcept : slot_(other.slot_), generation_(other.generation_) { Remap(); }
  Handle& operator=(const Handle& other) noexcept {
    slot_ = other.slot_;
    generation_ = other.generation_;
    Remap();
    return *this;
  }

  // The target, or null once it has been destroyed.
  T* Get() const noexcept { return static_cast<T*>(detail::LookUp(slot_, generation_)); }
  explicit operator bool() const noexcept { return Get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = Get();
    if (!target) throw MissingObject();
    return *target;
  }

  // A handle of a derived type when the target is one, else a null handle.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

  template <class U>
  friend bool operator==(const Handle& a, const Handle<U>& b) noexcept {
    const Object* x = a.Get();
    const Object* y = b.Get();
    return x == y;  // two dead handles are both null
  }
  friend bool operator==(const Handle& a, std::nullptr_t) noexcept { return !a; }

  // Tells live targets apart; 0 for a dead handle. (Handles have no hash: a handle's equality
  // changes when its target dies, so it cannot be a key of a hashed container.)
  std::uint64_t Id() const noexcept { return Get() ? (std::uint64_t{generation_} << 32) | slot_ : 0; }

 private:
  template <class>
  friend class Handle;
  explicit Handle(const Object& target) noexcept : slot_(target.slot_), generation_(target.generation_) {}
  void Remap() noexcept {
    if (detail::activeRemap) [[unlikely]]
      detail::HandleRemap::Apply(slot_, generation_);
  }

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace Engine
