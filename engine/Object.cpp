/*
 * Hands out registry slots, ties them to objects and recycles them, so that a handle's slot and
 * generation match only while its object is registered.
 */
#include "engine/Object.h"

namespace Engine {

namespace detail {
namespace {
std::vector<std::uint32_t> freeSlots;
}

ReservedSlot Reserve() {
  if (registrySlots.empty()) registrySlots.emplace_back();  // slot 0 is never handed out
  std::uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(registrySlots.size());
    registrySlots.emplace_back();
  }
  return {slot, registrySlots[slot].generation};
}

void Bind(ReservedSlot reserved, Object& object) {
  registrySlots[reserved.slot].object = &object;
  object.slot_ = reserved.slot;
  object.generation_ = reserved.generation;
}

void Release(std::uint32_t slot) {
  RegistrySlot& s = registrySlots[slot];
  s.object = nullptr;
  // An object at generation 3 leaves its slot at 4, so handles holding 3 stop matching.
  if (++s.generation == 0) s.generation = 1;
  freeSlots.push_back(slot);
}

}  // namespace detail

Object::~Object() { Unregister(); }

void Object::Unregister() {
  // A second call, as from the destructor after an early Unregister, releases nothing: generation
  // 0 matches no slot.
  if (Alive()) detail::Release(slot_);
  slot_ = 0;
  generation_ = 0;
}

}  // namespace Engine
