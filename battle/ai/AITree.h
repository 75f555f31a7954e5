#pragma once
// One decision tree of the computer opponent: its nodes by id, and the walk state the driver
// keeps for it (how often it is offered a frame, when it last acted, where its next walk starts).
#include "battle/ai/AILeafBase.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Game {

struct AITree {
  std::map<int, std::unique_ptr<AILeafBase>> dicTree;  // the nodes by id
  int interval = 1;                // offered only on frames lastFrameTime + k * interval; <= 0 never
  std::uint32_t lastFrameTime = 0;  // the logic frame at which one of its results last acted
  int treeStartIndex = 1;          // the node at which the next walk starts
  bool isTreeStartIndex = false;   // an ordered script: restarts when the right-hand role is first hit

  // Adds a node; an id already present raises BattleError.
  void Add(int id, std::unique_ptr<AILeafBase> node);
  const AILeafBase* Find(int id) const {
    auto it = dicTree.find(id);
    return it == dicTree.end() ? nullptr : it->second.get();
  }
};

}  // namespace Game
