// fc-battle: a whole headless battle of two computer opponents (or one against a role that
// stands), printing the result text of the replay format on standard output and the result in one
// sentence on standard error. Run it with --help for the options.
// --tournament plays N battles with the seeds 1 to N and prints
//   {"p1_wins": W, "p2_wins": L, "draws": D, "avg_end_frame": F}
// Exit 0 with the result, 2 with the reason on standard error for bad usage or data, or output
// that cannot be written.
#include "battle/data/BattleDataSetup.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/driver/BattleRecordWriter.h"
#include "battle/driver/BattleTrace.h"
#include "battle/base/GameResultState.h"
#include "battle/ai/AIBattle.h"
#include "tools/common/BattlePlot.h"
#include "tools/common/CommandLine.h"
#include "tools/common/Progress.h"
#include "tools/common/RecordTool.h"
#include "tools/common/ResultLine.h"
#include "tools/common/ToolOutput.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTool = "fc-battle";

// Plays each seed in its own AIBattle, built from a fresh copy of base, so no battle object is
// shared between seeds. The seed in base is overwritten, which means --seed has no effect on a
// tournament.
int Tournament(const Game::AIBattleSetup& base, std::uint64_t count) {
  std::uint64_t wins[2] = {0, 0}, draws = 0, frames = 0;
  tools::Progress progress(std::string(kTool) + ": battle", count);
  for (std::uint64_t seed = 1; seed <= count; ++seed) {
    progress.Show(seed);
    Game::AIBattleSetup setup = base;
    setup.seed = seed;
    Game::AIBattle battle(setup);
    int result = battle.Run();
    // Whatever is neither a left nor a right win counts as a draw, so the three numbers add up to
    // count.
    if (result == Game::GameResultState::LeftWin) ++wins[0];
    else if (result == Game::GameResultState::RightWin) ++wins[1];
    else ++draws;
    frames += battle.EndFrame();
  }
  progress.Done();
  // Integer division rounded to the nearest frame, halves up: 301 frames over 2 battles give (301
  // + 1) / 2 = 151. A count of 0 skips the loop and must not reach the division, so it reports 0.
  const std::uint64_t average = count ? (frames + count / 2) / count : 0;
  std::cout << "{\"p1_wins\": " << wins[0] << ", \"p2_wins\": " << wins[1] << ", \"draws\": " << draws
            << ", \"avg_end_frame\": " << average << "}\n";
  std::cerr << "red (" << base.p1 << ", " << tools::OpponentLabel(base.ai1) << ") wins " << wins[0] << ", blue ("
            << base.p2 << ", " << tools::OpponentLabel(base.ai2) << ") wins " << wins[1] << ", " << draws << " drawn, of "
            << count << " battles (seeds 1 to " << count << "); they end at frame " << average << " on average\n";
  return 0;
}

// The AI data names of the folder's jsondata/aidata/, sorted, ", " between them.
std::string AIDataNames(const std::filesystem::path& data) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code overload turns a missing folder into an empty range instead of an exception.
  // main calls this outside its try block, while it is already reporting a bad name.
  for (const auto& entry : std::filesystem::directory_iterator(data / "jsondata" / "aidata", error)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out.empty() ? "none in this data folder" : out;
}

}  // namespace

int main(int argc, char** argv) {
  Game::AIBattleSetup setup;
  std::filesystem::path data = tools::DefaultDataFolder();
  std::optional<std::string> trace, plot, record;
  std::optional<std::uint64_t> tournament;

  tools::CommandLine cli(kTool, "A whole headless battle of two computer opponents; prints the result text (its keys are "
                                "listed in the README) and the result in one sentence on standard error.");
  CLI::App& app = cli.app;
  app.add_option("--p1", setup.p1, "the red (left) hero id")->type_name("HERO");
  app.add_option("--p2", setup.p2, "the blue (right) hero id")->type_name("HERO");
  const std::string spec = "(a level 1-100, an AI data name of jsondata/aidata/, train, defence, stand or none)";
  app.add_option("--ai1", setup.ai1, "red's opponent " + spec)->type_name("SPEC");
  app.add_option("--ai2", setup.ai2, "blue's opponent " + spec)->type_name("SPEC");
  app.add_option("--seed", setup.seed, "the seed of the shared random generator: the same seed, the same battle")
      ->type_name("N")
      ->check(tools::kWholeNumber);
  tools::AddTraceOption(app, trace);
  tools::AddPlotOption(app, plot);
  app.add_option("--tournament", tournament, "play the seeds 1 to N and print wins, draws and the average end frame")
      ->type_name("N")
      ->check(tools::kWholeNumber);
  app.add_option("--record", record,
                 "write the battle's keys to OUT as a record that replay reads (its replay is a battle of its own: "
                 "the opponents also write into the battle, the record holds only their keys)")
      ->type_name("OUT");
  tools::AddDataOption(app, data);
  if (auto code = cli.Parse(argc, argv)) return *code;
  // Refused before the data is loaded, so the conflict shows at once. Tournament takes just the
  // setup and the count and would silently ignore these three.
  if (tournament && (trace || plot || record)) {
    std::cerr << kTool << ": --trace, --plot and --record are for one battle, not a tournament\n";
    return 2;
  }

  if (!tools::LoadData(kTool, data)) return 2;
  // Both names are settled before a battle is built, so a typing error ends with the list of
  // usable names. A built-in opponent needs no file; any other name must have one, as normal needs
  // jsondata/aidata/normal.json.
  for (const std::string* ai : {&setup.ai1, &setup.ai2}) {
    if (Game::AIBattle::IsBuiltInOpponent(*ai) || std::filesystem::is_regular_file(data / "jsondata" / "aidata" / (*ai + ".json")))
      continue;
    std::cerr << kTool << ": no AI \"" << *ai << "\": a level 1-100, train, defence, stand, none, or an AI data name ("
              << AIDataNames(data) << ")\n";
    return 2;
  }
  try {
    if (tournament) return tools::Finish(kTool, Tournament(setup, *tournament));
    Game::AIBattle battle(setup);
    std::string lines;
    // Trace and plot attach before the first frame runs; attached later, they would miss the
    // frames already played.
    if (trace) Game::TraceInto(battle.manager, lines);
    // Declared after battle and so destroyed before it, because the destructor of BattlePlot still
    // reaches into battle.manager. emplace builds it in place, which matters as its handler
    // captures the object's address.
    std::optional<tools::BattlePlot> picture;
    if (plot) picture.emplace(battle.manager);
    std::optional<Game::BattleRecordWriter> writer;
    if (record) {
      writer.emplace(battle.manager.lsRoleInfo);
      // Recording steps the battle by hand, since the keys have to be picked up after every single
      // Step.
      while (battle.InProgress()) {
        battle.Step();
        // EndFrame() already counts the frame that Step finished, hence the minus one: at 58 the
        // keys are filed under 57.
        writer->Add(battle.EndFrame() - 1, battle.lastKeys);  // the frame just run
      }
    }
    // Plays the whole battle when nothing is recorded; after the loop above the battle is no
    // longer in progress.
    battle.Run();
    const std::string sentence = tools::ResultLine(battle.manager, {setup.p1, tools::OpponentLabel(setup.ai1)},
                                                   {setup.p2, tools::OpponentLabel(setup.ai2)});
    // Files are written before the result is printed, so a failed write exits with 2 and no result
    // text on standard output.
    if (trace && !tools::WriteOutput(kTool, *trace, lines)) return 2;
    if (plot && !tools::WriteOutput(kTool, *plot, picture->Svg(sentence))) return 2;
    if (record && !tools::WriteOutput(kTool, *record, writer->Text())) return 2;
    std::cout << battle.manager.ResultText() << "\n";
    std::cerr << sentence << "\n";
  } catch (const std::exception& e) {
    std::cerr << kTool << ": " << e.what() << "\n";
    return 2;
  }
  return tools::Finish(kTool, 0);
}
