#pragma once
// Screen shake: named patterns from the shake table ("jsondata/shakedata.json", read through the
// battle's data hook), each a list of per-logic-frame increments added to one running offset.
// AddShake starts a pattern (the same name may run several times at once); updateShake, once per
// stepped logic frame, adds every running pattern's next step, newest first. A name the table lacks
// is logged and dropped without a step, and so is a pattern without steps.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/base/GamePos.h"
#include "battle/base/ObjectPoolWithReset.h"
#include "battle/step/ShakeData.h"

namespace Game {

class ShakeManager {
 public:
  static constexpr std::string_view kTablePath = "jsondata/shakedata.json";

  // Reads the table; a table that does not parse, or a step that is not "x,y", raises
  // std::runtime_error naming the table and the step.
  ShakeManager();
  // The same from a text (for tests and tools).
  explicit ShakeManager(std::string_view tableText);
  ~ShakeManager();  // writes "Release:ShakeManager" through the battle's log hook
  ShakeManager(const ShakeManager&) = delete;
  ShakeManager& operator=(const ShakeManager&) = delete;

  void AddShake(std::string_view sName);
  void updateShake();
  void CleanCache();

  GamePos posShake;
  std::map<std::string, std::vector<GamePos>, std::less<>> dicShake;
  std::vector<std::shared_ptr<ShakeData>> lsShake;
  ObjectPoolWithReset<ShakeData> poolShakeData{4};

  static std::map<std::string, std::vector<GamePos>, std::less<>> ParseTable(std::string_view text);
};

}  // namespace Game
