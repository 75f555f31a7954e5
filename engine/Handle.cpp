/*
 * Keeps the active remap tables as a per-thread stack, each restoring the one outside it when
 * destroyed, so they must end in reverse order of creation.
 */
#include "engine/Handle.h"

#include <algorithm>

namespace Engine::detail {

HandleRemap::HandleRemap(std::vector<Entry> entries) : entries_(std::move(entries)), outer_(activeRemap) {
  activeRemap = this;
}

HandleRemap::~HandleRemap() { activeRemap = outer_; }

void HandleRemap::Apply(std::uint32_t& slot, std::uint32_t& generation) noexcept {
  const auto& entries = activeRemap->entries_;
  auto it = std::lower_bound(entries.begin(), entries.end(), slot,
                             [](const Entry& e, std::uint32_t s) { return e.slot < s; });
  // The generation must match too: a stale handle to a reused slot is left alone.
  if (it != entries.end() && it->slot == slot && it->generation == generation) {
    slot = it->copy.slot;
    generation = it->copy.generation;
  }
}

}  // namespace Engine::detail
