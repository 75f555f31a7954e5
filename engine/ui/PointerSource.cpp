/*
 * Keeps one sample per pointer id, which the injecting calls change and Read hands out. Changes
 * between two reads merge: a press and release give one sample both pressed and released, no
 * longer held.
 */
#include "engine/ui/PointerSource.h"

#include <algorithm>

namespace Engine::UI {

// The reference lasts only until the next new id, which may reallocate the vector.
PointerSample& InjectedPointers::Find(int id) {
  for (auto& p : pointers_) {
    if (p.id == id) return p;
  }
  PointerSample fresh;
  fresh.id = id;
  fresh.isTouch = id >= 0;
  pointers_.push_back(fresh);
  return pointers_.back();
}

void InjectedPointers::Press(int id, Vector2 position, bool isTouch) {
  PointerSample& p = Find(id);
  p.position = position;
  p.pressed = true;
  p.held = true;
  p.isTouch = isTouch;
}

void InjectedPointers::Move(int id, Vector2 position) { Find(id).position = position; }

void InjectedPointers::Release(int id) {
  PointerSample& p = Find(id);
  p.released = true;
  p.held = false;
}

void InjectedPointers::Scroll(int id, Vector2 delta) { Find(id).scrollDelta = delta; }

void InjectedPointers::Read(std::vector<PointerSample>& out) {
  // Copied before the resets below, so each press, release or scroll is reported once.
  out.assign(pointers_.begin(), pointers_.end());
  for (auto& p : pointers_) {
    p.pressed = false;
    p.scrollDelta = {};
  }
  // A released touch is gone after this read; a released mouse stays, not held.
  std::erase_if(pointers_, [](const PointerSample& p) { return p.released && p.isTouch; });
  for (auto& p : pointers_) p.released = false;
}

}  // namespace Engine::UI
