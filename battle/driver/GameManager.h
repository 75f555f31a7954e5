#pragma once
// Drives one battle: owns its state (GameData) and its logic-frame stepper (GameLogicManager),
// starts a battle from two player records, takes keys through one of two doors, counts logic
// frames and judges the result after every frame. Everything runs synchronously on the caller's
// thread.
//
// The immediate door (GameKeyBoard) applies key triples at once and runs no frame; the lockstep
// door (GameKeyFrameData) stores a key frame and runs every logic frame that has become runnable:
// key frame F is applied just before logic frame F x NETDIS. The headless replay (RunLogic and
// friends) feeds a recorded battle through the lockstep door and returns the result text.
#include "battle/base/Event.h"
#include "battle/keys/FrameRolesKeyData.h"
#include "battle/step/GameData.h"
#include "battle/step/GameLogicManager.h"
#include "battle/driver/PlayerInfo.h"
#include "battle/step/ThrowInfo.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class GameManager {
 public:
  GameManager();
  virtual ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  Event<> framelogicEx;  // raised after every logic frame the driver runs
  std::unique_ptr<GameData> gameData;
  std::vector<PlayerInfo> lsRoleInfo;
  std::map<std::uint32_t, std::size_t> dicLastCmdCount;  // id -> history length before the latest batch
  // id -> key history: (stamp, word) pairs; changed only through the key doors and ClearKeyBoard.
  std::map<std::uint32_t, std::vector<std::uint32_t>> dicKey;
  std::uint32_t curFrameCount = 1;  // the number of the next logic frame
  std::unique_ptr<GameLogicManager> LogicManager;

  // Makes the battle state and the stepper and subscribes the driver's own handlers. Once first.
  void Init();
  // A new battle: the roles of the players (red, then blue). A hero id the hero table lacks raises.
  void Gamestart(const std::vector<PlayerInfo>& players);
  void CleanCache();
  // One logic frame while the battle is in progress, then the result rule and framelogicEx.
  void RealLogicUpdate();
  // The immediate door: (unique id, frame stamp, key word) triples.
  void GameKeyBoard(std::span<const std::uint32_t> triples);
  // The lockstep door.
  void GameKeyFrameData(const FrameRolesKeyData& keyFrame);
  void JudgeGameResult();
  void ClearKeyBoard(std::uint32_t uniqueID);
  void CreateRoles(const std::vector<PlayerInfo>& players);
  GameObjData* onAddThrow(GameLogicManager& logicManager, GameData& data, const ThrowInfo& throwInfo);

  // Headless replay of a recorded battle: the result text {"grs", "ef", "red", "blue"}.
  // index -1 replays the last battle round; bmaxPower starts both players with power 100000.
  // A malformed record raises (Json::Error, BattleError) naming what is wrong.
  std::string RunGameLogic(std::string_view strJson, int index, bool bmaxPower);
  static std::string RunLogic(std::string_view strJson);
  static std::string RunLogicWithIndex(std::string_view strJson, int index);

  // The result text of the battle as it stands.
  std::string ResultText() const;

 private:
  class StepScope;
  void RequireNotStepping(const char* what) const;
  void ApplyKeys(std::span<const std::uint32_t> triples);

  bool stepping_ = false;  // a logic frame (with its events and framelogicEx) is running
  // The ids whose key history may have changed since dicLastCmdCount was last brought up to date;
  // every other id's count already equals its history length, so a batch updates only these
  // (a record with many ids costs no more per key frame than one with two).
  std::vector<std::uint32_t> changedHistories_;
  FrameRolesKeyData replayFrame_;  // the key frame the replay builds, reused
};

}  // namespace Game
