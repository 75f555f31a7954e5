/*
 * Queues key-word changes as flat (stamp, word) pairs and expands them into triples on request,
 * leaving the queue as it was.
 */
#include "battle/keys/GameInput.h"

#include <string>

namespace Game {

GameInput::GameInput() : keyValue(std::uint32_t(std::stoul("010101010101010101010101010101", nullptr, 2))) {
  keyPack.reserve(8);
  lsUint.reserve(8);
}

void GameInput::CleanCache() {
  lastframeKeyData = 0;
  ClearInput();
}

void GameInput::addInputData(std::uint32_t frameIndex, std::uint32_t keyData) {
  if (keyData == lastframeKeyData) return;
  keyPack.push_back(frameIndex);
  keyPack.push_back(keyData);
  // Only is-down bits are remembered. For key 0 the words 3, 1, 2, 0 queue just 3 and 2: the held
  // 1 and the idle 0 equal what was remembered.
  lastframeKeyData = keyData & keyValue;
}

void GameInput::InputUpdate(GameData&, std::uint32_t) {}

void GameInput::InputFixUpdate(GameData&, std::uint32_t) {}

const std::vector<std::uint32_t>& GameInput::getNetData() {
  lsUint.clear();
  for (std::size_t i = 0; i + 1 < keyPack.size(); i += 2) {
    lsUint.push_back(uniqueID);
    lsUint.push_back(keyPack[i]);
    lsUint.push_back(keyPack[i + 1]);
  }
  return lsUint;
}

}  // namespace Game
