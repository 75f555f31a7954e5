/*
 * Gathers key triples by key frame and prints them as the JSON text of a one-round record. The
 * constructor refuses players that the text could not hold, Add files each batch under the key
 * frame that will replay it, and Text only reads what has been gathered, so it can be called at
 * any point. Whether the values make whole triples is not checked here but when a replay applies
 * them.
 */
#include "battle/driver/BattleRecordWriter.h"

#include "battle/base/BattleError.h"
#include "battle/base/Fps.h"

#include <charconv>

namespace Game {

BattleRecordWriter::BattleRecordWriter(std::vector<PlayerInfo> players) : players_(std::move(players)) {
  if (players_.size() != 2) throw BattleError("a record holds two players, not " + std::to_string(players_.size()));
  for (const PlayerInfo& p : players_) {
    int id = 0;
    const std::string& hero = p.playerRoleID;
    // Text prints the id without quotes, so all of it has to be a number: the end check refuses
    // "12a".
    auto [end, error] = std::from_chars(hero.data(), hero.data() + hero.size(), id);
    if (hero.empty() || error != std::errc() || end != hero.data() + hero.size()) {
      throw BattleError("a record needs numeric hero ids, not \"" + hero + "\"");
    }
  }
}

void BattleRecordWriter::Add(std::uint32_t logicFrame, std::span<const std::uint32_t> triples) {
  if (triples.empty()) return;
  if (Fps::NETDIS < 1) throw BattleError("no key frame is ever applied with NETDIS " + std::to_string(Fps::NETDIS));
  if (logicFrame < 1) throw BattleError("logic frames count from 1");
  const std::uint32_t d = std::uint32_t(Fps::NETDIS);
  // With NETDIS 3, logic frames 1 to 3 give key frame 1 and frame 4 gives key frame 2.
  const std::uint32_t index = (logicFrame - 1) / d + 1;
  if (!frames_.empty() && frames_.back().index > index) {
    throw BattleError("key frame " + std::to_string(index) + " comes after key frame " +
                      std::to_string(frames_.back().index));
  }
  // Batches for the same key frame share one entry, so the indexes rise strictly, as RunGameLogic
  // demands.
  if (frames_.empty() || frames_.back().index != index) frames_.push_back({index, {}});
  frames_.back().triples.insert(frames_.back().triples.end(), triples.begin(), triples.end());
}

std::string BattleRecordWriter::Text() const {
  std::string out = "{\"battleRounds\":[{\"users\":{\n";
  const char* sides[] = {"red", "blue"};
  for (std::size_t s = 0; s < 2; ++s) {
    const PlayerInfo& p = players_[s];
    out += "  \"" + std::string(sides[s]) + "\":{\"userInfo\":{\"userId\":" + std::to_string(p.playerID) +
           "},\"heroId\":" + p.playerRoleID + ",\"power\":" + std::to_string(p.power) +
           ",\"hp\":" + std::to_string(p.hp) + ",\"energy\":" + std::to_string(p.energy) + "}";
    // Blue's ending also closes the "users" object.
    out += s == 0 ? ",\n" : "},\n";
  }
  out += " \"frames\":[";
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += "  {\"i\":" + std::to_string(frames_[i].index) + ",\"k\":[{\"f\":[";
    const auto& t = frames_[i].triples;
    for (std::size_t j = 0; j < t.size(); ++j) {
      if (j) out += ',';
      out += std::to_string(t[j]);
    }
    out += "]}]}";
  }
  out += "\n ]}]}\n";
  return out;
}

}  // namespace Game
