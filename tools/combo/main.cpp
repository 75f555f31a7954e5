// fc-combo: runs the combo extraction on a recorded battle (round 0, both roles at full power)
// and prints the derived texts of the combo table row, one a line:
//   strName: <acts>   strkey: <keys>   strNeedHit: <hit flags>   strActChangeIndex: <route>
//   fc-combo FILE [--data DIR]
// Exit 0, or 2 with the reason on standard error for bad usage, a record that cannot be replayed,
// or output that cannot be written.
#include "battle/driver/GameComboManager.h"
#include "tools/common/RecordTool.h"
#include "tools/common/ToolOutput.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

int Usage(const std::string& why) {
  std::cerr << "fc-combo: " << why << "\nusage: fc-combo FILE [--data DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> file;
  std::filesystem::path data = tools::DefaultDataFolder();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data") {
      if (i + 1 >= argc) return Usage("--data needs a folder");
      data = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + arg);
    } else if (file) {
      return Usage("one record at a time");
    } else {
      file = arg;
    }
  }
  if (!file) return Usage("no record given");
  std::optional<std::string> text = tools::ReadRecord("fc-combo", *file);
  if (!text || !tools::LoadData("fc-combo", data)) return 2;
  try {
    auto combo = Game::GameComboManager::RunComboLogic(*text);
    std::cout << "strName: " << combo->strName << "\n"
              << "strkey: " << combo->strkey << "\n"
              << "strNeedHit: " << combo->strNeedHit << "\n"
              << "strActChangeIndex: " << combo->strActChangeIndex << "\n";
  } catch (const std::exception& e) {
    std::cerr << "fc-combo: " << *file << ": " << e.what() << "\n";
    return 2;
  }
  return tools::Finish("fc-combo", 0);
}
