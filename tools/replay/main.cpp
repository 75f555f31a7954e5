// fc-replay: replays a recorded battle headless and prints the result text that
// GameManager.RunLogic / RunLogicWithIndex / RunGameLogic return, and the result in one sentence
// on standard error. Run it with --help for the options.
// Exit 0 with the result, 2 with the reason on standard error for bad usage, a record that
// cannot be replayed, or output that cannot be written.
#include "battle/driver/BattleTrace.h"
#include "battle/driver/GameManager.h"
#include "tools/common/BattlePlot.h"
#include "tools/common/CommandLine.h"
#include "tools/common/RecordTool.h"
#include "tools/common/ResultLine.h"
#include "tools/common/ToolOutput.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {
constexpr const char* kTool = "fc-replay";
}  // namespace

int main(int argc, char** argv) {
  std::string file;
  std::optional<std::string> trace, plot;
  std::filesystem::path data = tools::DefaultDataFolder();
  int round = -1;
  bool fullPower = false;

  tools::CommandLine cli(kTool, "Replays a recorded battle headless; prints its result text (its keys are listed in the "
                                "README) and the result in one sentence on standard error.");
  CLI::App& app = cli.app;
  app.add_option("FILE", file, "the record (JSON)")->required();
  app.add_option("--round", round, "the battle round to replay, counted from 0 (default: the last)")->type_name("N");
  app.add_flag("--full-power", fullPower, "start both players with power 100000");
  tools::AddTraceOption(app, trace);
  tools::AddPlotOption(app, plot);
  tools::AddDataOption(app, data);
  if (auto code = cli.Parse(argc, argv)) return *code;

  std::optional<std::string> text = tools::ReadRecord(kTool, file);
  if (!text || !tools::LoadData(kTool, data)) return 2;
  std::string lines, result, sentence, picture;
  try {
    Game::GameManager manager;
    manager.Init();
    if (trace) Game::TraceInto(manager, lines);
    std::optional<tools::BattlePlot> plotter;
    if (plot) plotter.emplace(manager);
    result = manager.RunGameLogic(*text, round, fullPower);
    const auto& roles = manager.lsRoleInfo;
    sentence = tools::ResultLine(manager, {roles.size() > 0 ? roles[0].playerRoleID : "?", ""},
                                 {roles.size() > 1 ? roles[1].playerRoleID : "?", ""});
    if (plotter) picture = plotter->Svg(sentence);
  } catch (const std::exception& e) {
    std::cerr << kTool << ": " << file << ": " << e.what() << "\n";
    return 2;
  }
  if (trace && !tools::WriteOutput(kTool, *trace, lines)) return 2;
  if (plot && !tools::WriteOutput(kTool, *plot, picture)) return 2;
  std::cout << result << "\n";
  std::cerr << sentence << "\n";
  return tools::Finish(kTool, 0);
}
