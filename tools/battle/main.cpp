// fc-battle: a whole headless battle of two computer opponents (or one against a role that
// stands), printing the result text of the replay format.
//   fc-battle [--p1 HERO] [--p2 HERO] [--ai1 SPEC] [--ai2 SPEC] [--seed N] [--trace] [--record OUT] [--data DIR]
//   fc-battle --tournament N [--ai1 SPEC] [--ai2 SPEC] [--p1 HERO] [--p2 HERO] [--data DIR]
// SPEC is a level 1-100, an AI data name of jsondata/aidata/, train, defence, stand or none.
// --trace prints one line per logic frame before the result; the same seed gives the same trace.
// --record writes the keys of the battle to OUT as a record that fc-replay reads (its replay is a
// battle of its own: the opponents also write into the battle, the record holds only their keys).
// --tournament plays N battles with the seeds 1 to N and prints
//   {"p1_wins": W, "p2_wins": L, "draws": D, "avg_end_frame": F}
// Exit 0 with the result, 2 with the reason on standard error for bad usage or data.
#include "battle/data/BattleDataSetup.h"
#include "battle/driver/BattleRecordWriter.h"
#include "battle/driver/BattleTrace.h"
#include "battle/data/DataText.h"
#include "battle/base/GameResultState.h"
#include "battle/ai/AIBattle.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace {

int Usage(const std::string& why) {
  std::cerr << "fc-battle: " << why << "\n"
            << "usage: fc-battle [--p1 HERO] [--p2 HERO] [--ai1 SPEC] [--ai2 SPEC] [--seed N] [--trace] [--record OUT]\n"
            << "                 [--data DIR]\n"
            << "       fc-battle --tournament N [--ai1 SPEC] [--ai2 SPEC] [--p1 HERO] [--p2 HERO] [--data DIR]\n"
            << "SPEC: a level 1-100, an AI data name, train, defence, stand or none\n";
  return 2;
}

std::filesystem::path DefaultData() {
  if (const char* root = std::getenv("FIGHTCORE_ROOT")) return std::filesystem::path(root) / "data" / "sample";
  return "data/sample";
}

std::optional<std::uint64_t> Number(const std::string& text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Tournament(const Game::AIBattleSetup& base, std::uint64_t count) {
  std::uint64_t wins[2] = {0, 0}, draws = 0, frames = 0;
  for (std::uint64_t seed = 1; seed <= count; ++seed) {
    Game::AIBattleSetup setup = base;
    setup.seed = seed;
    Game::AIBattle battle(setup);
    int result = battle.Run();
    if (result == Game::GameResultState::LeftWin) ++wins[0];
    else if (result == Game::GameResultState::RightWin) ++wins[1];
    else ++draws;
    frames += battle.EndFrame();
  }
  std::cout << "{\"p1_wins\": " << wins[0] << ", \"p2_wins\": " << wins[1] << ", \"draws\": " << draws
            << ", \"avg_end_frame\": " << (count ? (frames + count / 2) / count : 0) << "}\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Game::AIBattleSetup setup;
  std::filesystem::path data = DefaultData();
  bool trace = false;
  std::optional<std::filesystem::path> record;
  std::optional<std::uint64_t> tournament;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--trace") {
      trace = true;
      continue;
    }
    std::string* text = arg == "--p1" ? &setup.p1 : arg == "--p2" ? &setup.p2 : arg == "--ai1" ? &setup.ai1
                       : arg == "--ai2" ? &setup.ai2 : nullptr;
    if (text) {
      auto v = value();
      if (!v) return Usage(arg + " needs a value");
      *text = *v;
    } else if (arg == "--seed" || arg == "--tournament") {
      auto v = value();
      auto n = v ? Number(*v) : std::nullopt;
      if (!n) return Usage(arg + " needs a whole number" + (v ? ", not \"" + *v + "\"" : ""));
      if (arg == "--seed") setup.seed = *n;
      else tournament = *n;
    } else if (arg == "--record") {
      auto v = value();
      if (!v) return Usage("--record needs a file");
      record = *v;
    } else if (arg == "--data") {
      auto v = value();
      if (!v) return Usage("--data needs a folder");
      data = *v;
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  if (tournament && trace) return Usage("--trace is for one battle, not a tournament");
  if (tournament && record) return Usage("--record is for one battle, not a tournament");

  try {
    Game::LoadServerBattleData(data);
  } catch (const std::exception& e) {
    std::cerr << "fc-battle: data " << data.string() << ": " << e.what() << "\n";
    return 2;
  }
  try {
    if (tournament) return Tournament(setup, *tournament);
    Game::AIBattle battle(setup);
    std::string lines;
    if (trace) Game::TraceInto(battle.manager, lines);
    if (record) {
      Game::BattleRecordWriter writer(battle.manager.lsRoleInfo);
      while (battle.InProgress()) {
        battle.Step();
        writer.Add(battle.EndFrame() - 1, battle.lastKeys);  // the frame just run
      }
      std::ofstream out(*record, std::ios::binary);
      out << writer.Text();
      out.close();
      if (!out) {
        std::cerr << "fc-battle: cannot write " << record->string() << "\n";
        return 2;
      }
    }
    battle.Run();
    std::cout << lines << battle.manager.ResultText() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "fc-battle: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
