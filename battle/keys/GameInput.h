#pragma once
// The base of every key producer (keyboard, gamepad, touch, the computer opponent). It queues a
// (frame stamp, key word) pair only when the word differs from the last queued word reduced to its
// is-down bits, so a press travels as one edge and the frames in which the key is only held are
// dropped. getNetData() shows the pending pairs as (unique id, stamp, word) triples without
// removing them; emptying the queue is the caller's business.
#include <cstdint>
#include <vector>

namespace Game {

class GameData;  // one battle's state

class GameInput {
 public:
  GameInput();
  virtual ~GameInput() = default;

  bool isGuideing = false;               // guide (tutorial) mode
  std::uint32_t lastframeKeyData = 0;    // the last queued word AND keyValue
  std::uint32_t uniqueID = 0;            // the battle object this producer drives
  std::uint32_t keyValue;                // 0x15555555: the is-down bit of every key
  int type = 0;                          // 1 touch, 2 keyboard, 3 gamepad; not read by the core
  std::vector<std::uint32_t> keyPack;    // pending pairs, flat: stamp, word, stamp, word, ...
  std::vector<std::uint32_t> lsUint;     // scratch list refilled by getNetData

  virtual void CleanCache();  // between battles: forgets the last word and the queue
  virtual void addInputData(std::uint32_t frameIndex, std::uint32_t keyData);
  virtual void InputUpdate(GameData& gameData, std::uint32_t currentFrameCount);
  virtual void InputFixUpdate(GameData& gameData, std::uint32_t currentFrame);

  // The pending pairs as triples; the returned list is overwritten by the next call.
  const std::vector<std::uint32_t>& getNetData();
  void ClearInput() { keyPack.clear(); }
};

// One (frame, key word) pair for the scripts; the core does not use it.
struct InputData {
  std::uint32_t frameIndex = 0;
  std::uint32_t frameKeyData = 0;
};

}  // namespace Game
