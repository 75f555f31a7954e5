/*
 * Keeps a short press and release history per key beside its current state. New frames enter at
 * the front of a list, and the lookups scan from there for the first frame under a limit.
 */
#include "battle/keys/RoleKeyState.h"

#include "battle/base/Dictionary.h"
#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyState.h"

#include <string>

namespace Game {

KeyStateInfo::KeyStateInfo() : state(KeyState::Uped) {
  lsUpIndex.reserve(32);
  lsDownIndex.reserve(32);
}

RoleKeyState::RoleKeyState() {
  // SetCurrentKeyState uses strKey to pick the key's field in the word, so it must equal the array
  // position.
  for (int k = 0; k < kKeys; ++k) dicKeyState[k].strKey = k;
}

void RoleKeyState::NoSuchKey(int key) { throw KeyNotFound(std::to_string(key)); }

void RoleKeyState::PushNewest(std::vector<std::uint32_t>& list, std::uint32_t frame) {
  list.insert(list.begin(), frame);
  // Inserting first and trimming after lets a list hold six entries for a moment, well within the
  // reserved 32.
  if (list.size() > 5) list.erase(list.begin() + 5);
}

std::uint32_t RoleKeyState::NewestBelow(const std::vector<std::uint32_t>& list, std::uint32_t frame) {
  // The first match is the newest only if frames were pushed in ascending order. With 30, 20, 10
  // and limit 20 the result is 10, as the limit itself does not count.
  for (std::uint32_t f : list) {
    if (f < frame) return f;
  }
  return 0;
}

std::uint32_t RoleKeyState::GetKeyUpFrame(int key, bool isFlipx, std::uint32_t lastFrameIndex) {
  return NewestBelow(GetKeyStateInfo(key, isFlipx).lsUpIndex, lastFrameIndex);
}

std::uint32_t RoleKeyState::GetKeyDownFrame(int key, bool isFlipx, std::uint32_t lastFrameIndex) {
  return NewestBelow(GetKeyStateInfo(key, isFlipx).lsDownIndex, lastFrameIndex);
}

void RoleKeyState::SetCurrentKeyState(std::uint32_t word) {
  for (KeyStateInfo& info : dicKeyState) {
    info.state = KeyBoardUtil::GetKeyBoardState(word, info.strKey);
    info.lsUpIndex.clear();
    info.lsDownIndex.clear();
  }
}

void RoleKeyState::CleanCache() {
  for (KeyStateInfo& info : dicKeyState) {
    info.state = KeyState::Uped;
    info.lsUpIndex.clear();
    info.lsDownIndex.clear();
  }
}

}  // namespace Game
