/*
 * Sets up and steps a battle between two computer opponents. The constructor seeds the random
 * source, turns the two specs into opponents and starts the manager with both heroes. Each Step
 * feeds the keys decided in the previous step, collects new decisions into keys_ and then runs the
 * logic frame, so keys_ carries state from one step to the next.
 */
#include "battle/ai/AIBattle.h"

#include "battle/base/BattleError.h"
#include "battle/data/DataText.h"
#include "battle/base/Fps.h"
#include "battle/base/GameResultState.h"
#include "battle/base/RandomSource.h"
#include "battle/data/RoleJsonDataCache.h"

namespace Game {

bool AIBattle::IsBuiltInOpponent(std::string_view spec) {
  return spec == "none" || spec == "train" || spec == "defence" || spec == "stand" || ParseIntText(spec).has_value();
}

std::unique_ptr<RoleAI> AIBattle::MakeOpponent(std::string_view spec, std::uint32_t uniqueID) {
  if (spec == "none") return nullptr;
  if (spec == "train") return RoleAI::TrainAI(uniqueID);
  if (spec == "defence") return RoleAI::DefenceAI(uniqueID);
  if (spec == "stand") return RoleAI::StandAI(uniqueID);
  // An integer is taken as a level and never as a file name, so "101" raises the range error even
  // if such a file exists.
  if (auto level = ParseIntText(spec)) {
    if (*level < 1 || *level > 100)
      throw BattleError("AI level " + std::to_string(*level) + " is not between 1 and 100");
  } else if (spec.empty() || Fps::LoadJsonStr("jsondata/aidata/" + std::string(spec) + ".json").empty()) {
    throw BattleError("no AI data \"" + std::string(spec) + "\" (a level 1-100, an AI data name, train, defence, stand or none)");
  }
  return std::make_unique<RoleAI>(uniqueID, spec);
}

AIBattle::AIBattle(const AIBattleSetup& setup) {
  // Seeding comes first, so that draws from the shared source during setup already belong to the
  // seeded sequence.
  RandomSource::Shared().Seed(setup.seed);
  ai[0] = MakeOpponent(setup.ai1, 1);
  ai[1] = MakeOpponent(setup.ai2, 2);
  std::vector<PlayerInfo> players;
  for (const std::string* hero : {&setup.p1, &setup.p2}) {
    const HeroData* row = RoleJsonDataCache::instance().GetHeroDataByID(*hero);
    if (!row) {
      throw BattleError("no hero \"" + *hero + "\" in the hero table (heroes: " +
                        RoleJsonDataCache::instance().HeroIds() + ")");
    }
    PlayerInfo player;
    // The ids come out as 1 and 2, the same numbers given to the opponents above.
    player.playerID = unsigned(players.size() + 1);
    player.playerRoleID = *hero;
    player.hp = row->hp;
    players.push_back(player);
  }
  manager.Init();
  manager.Gamestart(players);
  keys_.reserve(64);
  lastKeys.reserve(64);
}

bool AIBattle::InProgress() const { return manager.gameData->resultState == GameResultState::GAMEING; }

bool AIBattle::Step() {
  if (!InProgress()) return false;
  // Copied before keys_ is cleared, so callers can still read what this frame was fed.
  lastKeys.assign(keys_.begin(), keys_.end());
  if (!keys_.empty()) manager.GameKeyBoard(keys_);
  const std::uint32_t frame = manager.curFrameCount;
  keys_.clear();
  for (auto& opponent : ai) {
    if (!opponent) continue;
    opponent->InputFixUpdate(*manager.gameData, frame);
    // A reference into the opponent, so the triples are copied out before ClearInput. Without the
    // clearing, the same keys could be collected again in the next step.
    const std::vector<std::uint32_t>& triples = opponent->getNetData();
    keys_.insert(keys_.end(), triples.begin(), triples.end());
    opponent->ClearInput();
  }
  manager.RealLogicUpdate();
  return InProgress();
}

int AIBattle::Run() {
  while (Step()) {
  }
  return Result();
}

}  // namespace Game
