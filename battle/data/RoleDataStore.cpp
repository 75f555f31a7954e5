/*
 * Interns texts by copying each distinct one into character blocks that are never resized, so a
 * returned view stays valid while the store grows.
 */
#include "battle/data/RoleDataStore.h"

#include <algorithm>
#include <cstring>

namespace Game {

namespace {
constexpr std::size_t kBlock = 16 * 1024;
}

RoleDataStore::RoleDataStore() = default;
RoleDataStore::RoleDataStore(RoleDataStore&&) noexcept = default;
RoleDataStore& RoleDataStore::operator=(RoleDataStore&&) noexcept = default;
RoleDataStore::~RoleDataStore() = default;

std::string_view RoleDataStore::Text(std::string_view text) {
  if (text.empty()) return {};
  if (auto it = interned_.find(text); it != interned_.end()) return *it;
  // A text that does not fit opens a new block, larger than 16 KB if needed; the old block's rest
  // stays unused.
  if (blockUsed_ + text.size() > blockSize_) {
    blockSize_ = std::max(kBlock, text.size());
    blocks_.push_back(std::make_unique<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::memcpy(at, text.data(), text.size());
  blockUsed_ += text.size();
  bytes_ += text.size();
  std::string_view kept(at, text.size());
  interned_.insert(kept);
  return kept;
}

}  // namespace Game
