// fc-combo: runs the combo extraction on a recorded battle (round 0, both roles at full power)
// and prints the derived texts of the combo table row, one a line:
//   strName: <acts>   strkey: <keys>   strNeedHit: <hit flags>   strActChangeIndex: <route>
//   fc-combo FILE [--data DIR]   (--help for the options)
// Exit 0, or 2 with the reason on standard error for bad usage, a record that cannot be replayed,
// or output that cannot be written.
#include "battle/driver/GameComboManager.h"
#include "tools/common/CommandLine.h"
#include "tools/common/RecordTool.h"
#include "tools/common/ToolOutput.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
  std::string file;
  std::filesystem::path data = tools::DefaultDataFolder();
  tools::CommandLine cli("fc-combo", "Runs the combo extraction on a recorded battle (round 0, both roles at full power) "
                                     "and prints the combo table row's derived texts, one a line.");
  cli.app.add_option("FILE", file, "the record (JSON)")->required();
  tools::AddDataOption(cli.app, data);
  if (auto code = cli.Parse(argc, argv)) return *code;
  std::optional<std::string> text = tools::ReadRecord("fc-combo", file);
  if (!text || !tools::LoadData("fc-combo", data)) return 2;
  try {
    auto combo = Game::GameComboManager::RunComboLogic(*text);
    std::cout << "strName: " << combo->strName << "\n"
              << "strkey: " << combo->strkey << "\n"
              << "strNeedHit: " << combo->strNeedHit << "\n"
              << "strActChangeIndex: " << combo->strActChangeIndex << "\n";
  } catch (const std::exception& e) {
    std::cerr << "fc-combo: " << file << ": " << e.what() << "\n";
    return 2;
  }
  return tools::Finish("fc-combo", 0);
}
