// fc-replay: replays a recorded battle headless and prints the result text that
// GameManager.RunLogic / RunLogicWithIndex / RunGameLogic return.
//   fc-replay FILE [--round N] [--full-power] [--trace OUT] [--data DIR]
// --trace writes one line per logic frame to OUT ("-" for standard output, before the result).
// --data names the data folder (default: data/sample of the repository).
// Exit 0 with the result, 2 with the reason on standard error for bad usage, a record that
// cannot be replayed, or output that cannot be written.
#include "battle/driver/BattleTrace.h"
#include "battle/driver/GameManager.h"
#include "tools/common/RecordTool.h"
#include "tools/common/ToolOutput.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

int Usage(const std::string& why) {
  std::cerr << "fc-replay: " << why << "\n"
            << "usage: fc-replay FILE [--round N] [--full-power] [--trace OUT] [--data DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> file;
  std::optional<std::string> trace;
  std::filesystem::path data = tools::DefaultDataFolder();
  int round = -1;
  bool fullPower = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--round") {
      auto v = value();
      if (!v) return Usage("--round needs a number");
      try {
        std::size_t used = 0;
        round = std::stoi(*v, &used);
        if (used != v->size()) throw std::invalid_argument(*v);
      } catch (const std::exception&) {
        return Usage("--round needs a number, not \"" + *v + "\"");
      }
    } else if (arg == "--full-power") {
      fullPower = true;
    } else if (arg == "--trace") {
      trace = value();
      if (!trace) return Usage("--trace needs a file (or -)");
    } else if (arg == "--data") {
      auto v = value();
      if (!v) return Usage("--data needs a folder");
      data = *v;
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + arg);
    } else if (file) {
      return Usage("one record at a time");
    } else {
      file = arg;
    }
  }
  if (!file) return Usage("no record given");

  std::optional<std::string> text = tools::ReadRecord("fc-replay", *file);
  if (!text || !tools::LoadData("fc-replay", data)) return 2;
  std::string lines;
  std::string result;
  try {
    Game::GameManager manager;
    manager.Init();
    if (trace) Game::TraceInto(manager, lines);
    result = manager.RunGameLogic(*text, round, fullPower);
  } catch (const std::exception& e) {
    std::cerr << "fc-replay: " << *file << ": " << e.what() << "\n";
    return 2;
  }
  if (trace && *trace == "-") {
    std::cout << lines;
  } else if (trace && !tools::WriteFile("fc-replay", *trace, lines)) {
    return 2;
  }
  std::cout << result << "\n";
  return tools::Finish("fc-replay", 0);
}
