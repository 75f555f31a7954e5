#pragma once
// The base of everything a weak handle can point at: scene objects and components.
//
// Every live object owns one slot of the process-wide registry. Destroying the object bumps the
// slot's generation, so every handle to it reads as null from then on; a later object that reuses
// the slot gets a new generation and is never mistaken for the old one. Main thread only.
#include <cstdint>
#include <vector>

namespace Engine {

class Object;

namespace detail {

struct RegistrySlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;  // never 0: a handle with generation 0 is the null handle
};

// The registry's table. Slots are never removed, only recycled, so an index stays valid forever.
inline std::vector<RegistrySlot> registrySlots;

inline Object* LookUp(std::uint32_t slot, std::uint32_t generation) noexcept {
  if (slot >= registrySlots.size()) return nullptr;
  const RegistrySlot& s = registrySlots[slot];
  return s.generation == generation ? s.object : nullptr;
}

// A slot taken for an object that does not exist yet (a copy being made); reads as null until bound.
struct ReservedSlot {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};
ReservedSlot Reserve();
void Bind(ReservedSlot reserved, Object& object);
void Release(std::uint32_t slot);  // frees the slot and turns every handle to it null

}  // namespace detail

class Object {
 public:
  Object& operator=(const Object&) = delete;

  // False once the object has been destroyed (its memory may still be held until a safe point).
  bool Alive() const noexcept { return detail::LookUp(slot_, generation_) == this; }

 protected:
  Object() = default;
  Object(const Object&) noexcept {}  // a copy is a new, unregistered object
  virtual ~Object();

 private:
  friend void detail::Bind(detail::ReservedSlot, Object&);
  friend class Runtime;
  friend class SceneObject;
  friend class Lifecycle;
  template <class>
  friend class Handle;

  void Register() { detail::Bind(detail::Reserve(), *this); }
  void Unregister();

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace Engine
