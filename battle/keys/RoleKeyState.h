#pragma once
// One battle object's key table: per game key its current state and its newest 5 press and
// release frames. The table stores physical keys (0 = right); readers that think in facing terms
// pass isFlipx so that keys 0 and 1 swap. A key outside 0 to 14 raises KeyNotFound.
#include "battle/keys/KeyBoardUtil.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game {

struct KeyStateInfo {
  KeyStateInfo();
  int strKey = 0;                        // the key index
  int state;                             // a KeyState value; Uped when made
  std::vector<std::uint32_t> lsUpIndex;  // release frames, newest first, at most 5
  std::vector<std::uint32_t> lsDownIndex;  // press frames, newest first, at most 5
};

class RoleKeyState {
 public:
  static constexpr int kKeys = 15;
  RoleKeyState();

  std::array<KeyStateInfo, kKeys> dicKeyState;

  KeyStateInfo& GetKeyStateInfo(int key, bool isFlipx) { return At(KeyBoardUtil::GetFlipXKey(key, isFlipx)); }
  int GetKeyState(int key, bool isFlipx) { return GetKeyStateInfo(key, isFlipx).state; }
  int GetClientKeyState(int key, bool isFlipx) { return GetKeyStateInfo(key, isFlipx).state & 1; }
  void SetKeyState(int key, int state) { At(key).state = state; }
  void SetKeyUpFrameIndex(int key, std::uint32_t frame) { PushNewest(At(key).lsUpIndex, frame); }
  void SetKeyDownFrameIndex(int key, std::uint32_t frame) { PushNewest(At(key).lsDownIndex, frame); }
  // The newest recorded frame strictly below lastFrameIndex (unsigned), 0 when none.
  std::uint32_t GetKeyUpFrame(int key, bool isFlipx, std::uint32_t lastFrameIndex);
  std::uint32_t GetKeyDownFrame(int key, bool isFlipx, std::uint32_t lastFrameIndex);
  // Every key takes its state from the word, and its histories are emptied.
  void SetCurrentKeyState(std::uint32_t word);
  void CleanCache();

 private:
  KeyStateInfo& At(int key) {
    if (key < 0 || key >= kKeys) NoSuchKey(key);
    return dicKeyState[std::size_t(key)];
  }
  [[noreturn]] static void NoSuchKey(int key);
  static void PushNewest(std::vector<std::uint32_t>& list, std::uint32_t frame);
  static std::uint32_t NewestBelow(const std::vector<std::uint32_t>& list, std::uint32_t frame);
};

}  // namespace Game
