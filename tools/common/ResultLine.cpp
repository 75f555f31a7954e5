/*
 * Turns the state of a battle into one sentence, without changing the battle. The roles at index 0
 * and 1 supply the life figures of red and blue, the result state picks the wording, and the frame
 * count alone decides between time and knockout. A result state other than a win or a draw reads
 * as undecided.
 */
#include "tools/common/ResultLine.h"

#include "battle/base/Fps.h"
#include "battle/base/GameResultState.h"
#include "battle/base/IntMath.h"
#include "battle/data/DataText.h"

#include <cstdint>

namespace tools {
namespace {

std::string Side(const char* colour, const SideLabel& label) {
  std::string out = std::string(colour) + " (" + label.hero;
  if (!label.player.empty()) out += ", " + label.player;
  return out + ")";
}

}  // namespace

std::string OpponentLabel(const std::string& spec) {
  if (spec == "none") return "no AI";
  // The spec is shown as typed, not as the parsed number: "100" gives "AI level 100", while a spec
  // that does not parse, such as "train", falls through unchanged.
  if (Game::ParseIntText(spec)) return "AI level " + spec;
  return spec;
}

std::string ResultLine(const Game::GameManager& manager, const SideLabel& red, const SideLabel& blue) {
  const Game::GameObjList& list = manager.gameData->lsGameObj;
  if (list.size() < 2) return "the battle has no two roles";
  const Game::GameObjPropery& r = list[0]->gameObjPropery;
  const Game::GameObjPropery& b = list[1]->gameObjPropery;
  const std::string redSide = Side("red", red), blueSide = Side("blue", blue);
  // Widened to 64 bits before multiplying; reaching the limit exactly already counts as on time.
  const bool onTime = std::int64_t(manager.curFrameCount) >= std::int64_t(Game::Fps::LOGIC) * Game::Fps::FIGHTDURATION;
  const std::string how = onTime ? " on time" : " by knockout";
  std::string out;
  switch (manager.gameData->resultState) {
    case Game::GameResultState::LeftWin: out = redSide + " beats " + blueSide + how; break;
    case Game::GameResultState::RightWin: out = blueSide + " beats " + redSide + how; break;
    case Game::GameResultState::Drawgame:
      out = redSide + " and " + blueSide + " draw" + (onTime ? " on time" : " by a double knockout");
      break;
    default: out = redSide + " and " + blueSide + ": undecided"; break;
  }
  out += " at frame " + std::to_string(manager.curFrameCount) + ": life " + std::to_string(r.life) + " to " +
         std::to_string(b.life);
  // With life 300 of 400 against 450 of 900 this adds "(75 % to 50 %)". Multiplying by 100 before
  // the integer division keeps the share from dropping to 0, and the checks above 0 keep the
  // divisor valid.
  if (onTime && r.maxlife != b.maxlife && r.maxlife > 0 && b.maxlife > 0) {
    out += " (" + std::to_string(Game::IntDiv(r.life * 100, r.maxlife)) + " % to " +
           std::to_string(Game::IntDiv(b.life * 100, b.maxlife)) + " %)";
  }
  return out;
}

}  // namespace tools
