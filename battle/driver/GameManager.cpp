/*
 * Runs a battle between two roles one logic frame at a time and replays recorded battles. Init
 * must come first; Gamestart then creates the roles and sets the battle going. Keys enter in two
 * ways: GameKeyBoard applies them at once and leaves stepping to the caller, while
 * GameKeyFrameData files key frames and steps the battle itself as far as they reach. Both use
 * ApplyKeys, and every step goes through RealLogicUpdate, which judges the result and then raises
 * framelogicEx. RunGameLogic feeds a whole record through GameKeyFrameData and returns the result
 * as text.
 */
#include "battle/driver/GameManager.h"

#include "battle/base/BattleError.h"
#include "battle/base/Fps.h"
#include "battle/base/GameResultState.h"
#include "battle/data/RoleJsonDataCache.h"

#include "json/Json.h"

#include <optional>
#include <string>

namespace Game {

// Marks the driver as inside a logic frame for as long as it lives.
class GameManager::StepScope {
 public:
  explicit StepScope(GameManager& m) : m_(m) { m_.stepping_ = true; }
  // Runs also when a logic frame or a handler throws, so an error does not leave the battle locked
  // against further calls.
  ~StepScope() { m_.stepping_ = false; }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  GameManager& m_;
};

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::RequireNotStepping(const char* what) const {
  // Init is let through without gameData because it is the call that creates it.
  if (!gameData && std::string_view(what) != "Init") {
    throw BattleError(std::string("GameManager: ") + what + " before Init");
  }
  if (stepping_) {
    throw BattleError(std::string("GameManager: ") + what +
                      " was called from inside a logic frame of the same battle (an event handler must not feed "
                      "keys to, step or restart the battle that raised it)");
  }
}

void GameManager::Init() {
  RequireNotStepping("Init");
  gameData = std::make_unique<GameData>();
  LogicManager = std::make_unique<GameLogicManager>();
  // These subscriptions belong to the LogicManager just created, so each Init has to make them
  // again. framelogicEx is not touched, and its subscribers stay across an Init.
  LogicManager->onAddGameThrow.Add(
      [this](GameLogicManager& logic, GameData& data, const ThrowInfo& info) { onAddThrow(logic, data, info); });
  LogicManager->onClearKeyBoard.Add([this](std::uint32_t id) { ClearKeyBoard(id); });
  LogicManager->onChangeFps.Add([this](int fps, int duration) { gameData->FpsChange(fps, duration); });
  dicKey.clear();
  dicLastCmdCount.clear();
  changedHistories_.clear();
  gameData->uniqueIDIndex = 0;
  // The number of the next frame to run, not of the last one run; frames count from 1.
  curFrameCount = 1;
}

void GameManager::Gamestart(const std::vector<PlayerInfo>& players) {
  RequireNotStepping("Gamestart");
  // Must be set before CreateRoles, which reads lsRoleInfo and ignores its parameter.
  lsRoleInfo = players;
  CleanCache();
  gameData->resultState = GameResultState::GAMEING;
  CreateRoles(players);
}

void GameManager::CleanCache() {
  RequireNotStepping("CleanCache");
  // Histories are emptied rather than dropped: an empty history and none behave the same, and the
  // storage serves the next battle.
  for (auto& [id, history] : dicKey) history.clear();
  // Matches the emptied histories: with an old length left here, the first keys of the next battle
  // would be taken for old ones.
  for (auto& [id, count] : dicLastCmdCount) count = 0;
  changedHistories_.clear();
  LogicManager->KeepForReuse(gameData->lsGameObj);
  gameData->CleanCache();
  curFrameCount = 1;
  LogicManager->CleanCache();
}

void GameManager::CreateRoles(const std::vector<PlayerInfo>&) {
  RoleJsonDataCache& cache = RoleJsonDataCache::instance();
  GameObjList& list = gameData->lsGameObj;
  LogicManager->KeepForReuse(list);
  for (std::size_t i = 0; i < lsRoleInfo.size(); ++i) {
    const PlayerInfo& player = lsRoleInfo[i];
    const HeroData* hero = cache.GetHeroDataByID(player.playerRoleID);
    if (!hero) {
      throw BattleError("hero id \"" + player.playerRoleID + "\" is not in the hero table (heroes: " + cache.HeroIds() +
                        ")");
    }
    // The hero table also holds the rows of thrown objects, so finding the id is not enough.
    if (hero->IsThrownObjectRow(player.playerRoleID))
      throw BattleError("hero id \"" + player.playerRoleID + "\" is a thrown object, not a hero");
    // Raised before use, so with the counter at 0 after Init the first role gets id 1. Key triples
    // name their role by this id.
    std::uint32_t id = ++gameData->uniqueIDIndex;
    std::unique_ptr<GameObjData> role = LogicManager->NewObject();
    bool right = i == 1;
    role->Init(*hero, player.playerID, id, right ? RoleType::RoleTypeRight : RoleType::RoleTypeLeft,
               RoleSubType::RoleSubTypeRole, i != 0, hero->hp, player.hp, player.power, player.energy,
               std::to_string(hero->id), player.heroSkinColor);
    // The roles stand at equal distances from the middle. With a ROLE_DISTANCE of 10000 the offset
    // is 4000, which puts them 8000 apart.
    int offset = Fps::ROLE_DISTANCE / 2 - 1000;
    role->gameObjPropery.pos.x = Fps::MAX_LENGTH / 2 + (right ? offset : -offset);
    list.push_back(std::move(role));
  }
}

GameObjData* GameManager::onAddThrow(GameLogicManager& logicManager, GameData& data, const ThrowInfo& throwInfo) {
  return logicManager.onAddThrow(data, throwInfo);
}

// Has no RequireNotStepping, because it answers an event of LogicManager, which may be raised
// inside a logic frame. The id is noted so that the next ApplyKeys records the new length of 0
// instead of the one before the clearing.
void GameManager::ClearKeyBoard(std::uint32_t uniqueID) {
  auto it = dicKey.find(uniqueID);
  if (it == dicKey.end()) return;
  it->second.clear();
  changedHistories_.push_back(uniqueID);
}

// ---------------------------------------------------------------------------------------------
// Stepping and the two doors

void GameManager::RealLogicUpdate() {
  RequireNotStepping("RealLogicUpdate");
  if (gameData->resultState != GameResultState::GAMEING) return;
  StepScope scope(*this);
  LogicManager->LogicUpdate(*gameData, curFrameCount);
  // Counted up before the result is judged and the handlers run, so a handler finds the frame just
  // run as curFrameCount - 1.
  ++curFrameCount;
  JudgeGameResult();
  // Still inside the StepScope: a handler that feeds keys to, steps or restarts this battle gets a
  // BattleError.
  if (!framelogicEx.empty()) framelogicEx();
}

void GameManager::GameKeyBoard(std::span<const std::uint32_t> triples) {
  RequireNotStepping("GameKeyBoard");
  ApplyKeys(triples);
}

// Appends each stamp and key word to the history of its id, then calls KeyBoard for every living
// object that has a history, even when this batch brought it no keys. KeyBoard also gets the old
// length, which tells the new values from the old: a history of 4 values that receives one triple
// arrives with 6 values and an old count of 4.
void GameManager::ApplyKeys(std::span<const std::uint32_t> triples) {
  // Checked before anything is changed, so a bad batch leaves the histories as they were.
  if (triples.size() % 3 != 0) {
    throw BattleError("key triples: " + std::to_string(triples.size()) +
                      " values do not make whole (unique id, frame stamp, key word) triples");
  }
  // Every history's length before this batch.
  for (std::uint32_t id : changedHistories_) {
    if (auto it = dicKey.find(id); it != dicKey.end()) dicLastCmdCount[id] = it->second.size();
  }
  changedHistories_.clear();
  for (std::size_t i = 0; i < triples.size(); i += 3) {
    std::uint32_t id = triples[i];
    std::vector<std::uint32_t>& history = dicKey[id];
    history.push_back(triples[i + 1]);
    history.push_back(triples[i + 2]);
    // Compares with the last id only. An id noted twice does no harm, as its length is just
    // recorded twice.
    if (changedHistories_.empty() || changedHistories_.back() != id) changedHistories_.push_back(id);
  }
  GameObjList& list = gameData->lsGameObj;
  for (std::size_t i = 0; i < list.size(); ++i) {
    GameObjData& obj = *list[i];
    auto it = dicKey.find(obj.gameObjPropery.uniqueID);
    if (it == dicKey.end() || obj.gameObjPropery.life <= 0) continue;
    auto old = dicLastCmdCount.find(it->first);
    // An id without a recorded count is new, so all its values count as new.
    std::size_t oldCount = old == dicLastCmdCount.end() ? 0 : old->second;
    changedHistories_.push_back(it->first);  // the key door trims the history
    LogicManager->KeyBoard(obj, it->second, list, curFrameCount, oldCount);
  }
}

void GameManager::GameKeyFrameData(const FrameRolesKeyData& keyFrame) {
  RequireNotStepping("GameKeyFrameData");
  if (gameData->resultState != GameResultState::GAMEING) return;
  gameData->dicData.Set(keyFrame);
  const int d = Fps::NETDIS;
  if (d < 1) return;  // no key frame is ever due: the battle waits
  for (;;) {
    // With NETDIS 3, logic frames 1 to 3 wait for key frame 1: once it is there, frames 1 and 2
    // run without new keys and its keys are applied just before frame 3. Then key frame 2 is due.
    // A key frame without keys must still be delivered, or the battle stands still.
    std::uint32_t due = (curFrameCount - 1) / std::uint32_t(d) + 1;
    const FrameRolesKeyData* next = gameData->dicData.Find(due);
    if (!next) return;
    // Computed in 64 bits, so a large key frame number cannot wrap round to an early frame.
    std::uint64_t applyAt = std::uint64_t(due) * std::uint32_t(d);
    while (curFrameCount < applyAt) {
      RealLogicUpdate();
      // The battle may be decided before the key frame's turn; its keys are then never applied.
      if (gameData->resultState != GameResultState::GAMEING) return;
    }
    if (curFrameCount == applyAt) {
      ApplyKeys(next->ls);
      RealLogicUpdate();
      if (gameData->resultState != GameResultState::GAMEING) return;
    }
  }
}

void GameManager::JudgeGameResult() {
  GameObjList& list = gameData->lsGameObj;
  if (list.size() < 2) throw BattleError("the battle has lost one of its two roles");
  const GameObjPropery& left = list[0]->gameObjPropery;
  const GameObjPropery& right = list[1]->gameObjPropery;
  // The count is already that of the next frame. With LOGIC 30 and FIGHTDURATION 60, time is up at
  // count 1800, when frame 1799 has just run. Until then only a fallen role ends the battle.
  if (std::int64_t(curFrameCount) < std::int64_t(Fps::LOGIC) * Fps::FIGHTDURATION) {
    bool leftDown = left.life <= 0;
    bool rightDown = right.life <= 0;
    // Tested first, so that two roles falling in the same frame draw and neither side is favoured.
    if (leftDown && rightDown) {
      gameData->resultState = GameResultState::Drawgame;
    } else if (leftDown) {
      gameData->resultState = GameResultState::RightWin;
    } else if (rightDown) {
      gameData->resultState = GameResultState::LeftWin;
    }
    return;
  }
  // Time is up, and the larger share of life left wins, so roles with different maximums compare
  // fairly. Shares are whole percents: 501 and 504 of 1000 both give 50, a draw.
  int leftPercent = IntDiv(left.life * 100, left.maxlife);
  int rightPercent = IntDiv(right.life * 100, right.maxlife);
  if (leftPercent > rightPercent) {
    gameData->resultState = GameResultState::LeftWin;
  } else if (rightPercent > leftPercent) {
    gameData->resultState = GameResultState::RightWin;
  } else {
    gameData->resultState = GameResultState::Drawgame;
  }
}

// ---------------------------------------------------------------------------------------------
// Headless replay

namespace {

constexpr std::string_view kRecordSource = "record";

// A required member of the record; when it is missing, the error lists the members the object has
// ("record: battleRounds[0].users: red: missing member (it has: Red, blue)"), so a misspelt one shows.
Json::Node RecordMember(const Json::Node& node, std::string_view name) {
  if (!node.IsObject() || node.Get(name)) return node.Require(name);
  std::string members;
  node.ForEachMember([&](std::string_view member, const Json::Node&) {
    members += (members.empty() ? "" : ", ") + std::string(member);
  });
  try {
    // Called again for its own error, whose text with the path is kept and extended below.
    return node.Require(name);
  } catch (const Json::Error& e) {
    throw Json::Error(std::string(e.what()) + (members.empty() ? " (it has no members)" : " (it has: " + members + ")"));
  }
}

int RecordInt(const Json::Node& node, std::string_view name) { return RecordMember(node, name).Int(); }

PlayerInfo ReadPlayer(const Json::Node& user, bool fullPower) {
  PlayerInfo player;
  player.playerID = std::uint32_t(RecordInt(RecordMember(user, "userInfo"), "userId"));
  // Read as a number but kept as text, because the hero table is searched by text.
  player.playerRoleID = std::to_string(RecordInt(user, "heroId"));
  // With fullPower the "power" member is not read at all, so the record may lack it.
  player.power = fullPower ? 100000 : RecordInt(user, "power");
  player.hp = RecordInt(user, "hp");
  player.energy = RecordInt(user, "energy");
  return player;
}

void AppendSide(std::string& out, const char* name, const GameObjPropery& side, const GameObjPropery& other) {
  out += '"';
  // A combo is counted on the role that is struck, so a side's best combo is read from its
  // opponent.
  out += name;
  out += "\":{\"hp\":" + std::to_string(side.life) + ",\"power\":" + std::to_string(side.power) +
         ",\"combo\":" + std::to_string(other.maxComboCount) + ",\"energy\":" + std::to_string(side.energy) + "}";
}

}  // namespace

std::string GameManager::ResultText() const {
  const GameObjList& list = gameData->lsGameObj;
  if (list.size() < 2) throw BattleError("the battle has no two roles to report");
  const GameObjPropery& red = list[0]->gameObjPropery;
  const GameObjPropery& blue = list[1]->gameObjPropery;
  // "ef" is the number of the next frame: a battle decided in frame 500 reports 501.
  std::string out = "{\"grs\":" + std::to_string(gameData->resultState) + ",\"ef\":" + std::to_string(curFrameCount) + ",";
  AppendSide(out, "red", red, blue);
  out += ',';
  AppendSide(out, "blue", blue, red);
  out += '}';
  return out;
}

std::string GameManager::RunGameLogic(std::string_view strJson, int index, bool bmaxPower) {
  RequireNotStepping("RunGameLogic");
  Fps::Log(strJson);
  Json::Document doc = Json::Parse(strJson, kRecordSource);
  Json::Node root(doc, kRecordSource);
  Json::Node rounds = RecordMember(root, "battleRounds");
  if (!rounds.IsArray()) rounds.Fail("expected an array");
  int count = int(rounds.Size());
  // Index -1 picks the last round: 2 when there are three. With no rounds it gives -1, which the
  // check below refuses.
  int pick = index == -1 ? count - 1 : index;
  if (pick < 0 || pick >= count) {
    rounds.Fail("has no battle round " + std::to_string(index) + " (it holds " + std::to_string(count) + ")");
  }
  std::optional<Json::Node> round;
  rounds.ForEachElement([&](std::size_t i, const Json::Node& r) {
    if (i == std::size_t(pick)) round = r;
  });
  Json::Node users = RecordMember(*round, "users");
  std::vector<PlayerInfo> players;
  players.push_back(ReadPlayer(RecordMember(users, "red"), bmaxPower));
  players.push_back(ReadPlayer(RecordMember(users, "blue"), bmaxPower));
  // Called only when both players have been read, so an error in "users" leaves the current battle
  // as it was.
  Gamestart(players);

  Json::Node frames = RecordMember(*round, "frames");
  if (!frames.IsArray()) frames.Fail("expected an array");
  std::vector<Json::Node> entries;
  entries.reserve(frames.Size());
  frames.ForEachElement([&](std::size_t, const Json::Node& e) { entries.push_back(e); });
  std::size_t next = 0;
  // Feeds every key frame number from 1 without gaps, because GameKeyFrameData waits for a missing
  // one. With entries 2 and 5 in the record, key frames 1, 3 and 4 go in empty. After the last
  // entry, empty ones follow until the battle is decided, at the latest by the time limit.
  for (std::uint32_t c = 1;; ++c) {
    replayFrame_.frameIndex = c;
    replayFrame_.ls.clear();
    if (next < entries.size()) {
      const Json::Node* entry = &entries[next];
      int i = RecordInt(*entry, "i");
      // An entry with a higher number waits for its turn; a lower one has missed it, so the
      // entries must rise strictly.
      if (std::int64_t(i) < std::int64_t(c)) {
        entry->Fail("key frame " + std::to_string(i) + " comes after key frame " + std::to_string(c - 1) +
                    " (out of order or repeated)");
      }
      if (std::uint32_t(i) == c) {
        if (auto packets = entry->Get("k")) {
          // The values of all packets are joined in record order into one batch.
          packets->ForEachElement([&](std::size_t, const Json::Node& packet) {
            RecordMember(packet, "f").ForEachElement(
                [&](std::size_t, const Json::Node& value) { replayFrame_.ls.push_back(std::uint32_t(value.Int())); });
          });
        }
        ++next;
      }
    }
    std::uint32_t before = curFrameCount;
    GameKeyFrameData(replayFrame_);
    int result = gameData->resultState;
    if (result != GameResultState::GAMEING && result != GameResultState::UnDefine) break;
    // With NETDIS below 1 no key frame is ever due, and without this check the loop would never
    // end.
    if (curFrameCount == before) throw BattleError("the replay stalled: key frame " + std::to_string(c) + " ran no logic frame");
  }
  return ResultText();
}

std::string GameManager::RunLogic(std::string_view strJson) { return RunLogicWithIndex(strJson, -1); }

std::string GameManager::RunLogicWithIndex(std::string_view strJson, int index) {
  // A fresh driver for each call, so no keys or objects carry over from an earlier replay; the
  // data tables still come from the shared RoleJsonDataCache.
  GameManager manager;
  manager.Init();
  return manager.RunGameLogic(strJson, index, false);
}

}  // namespace Game
