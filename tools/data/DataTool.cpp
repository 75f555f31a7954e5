// fc-data check [DIR]: decodes every base table and every role of a data folder (default
// data/sample) and prints a short summary. Exit 0 when it decodes cleanly, 1 when it decodes but
// the decoders logged data faults (printed as warnings), 2 with the first error (naming the file
// and the member), on bad usage, or when the summary cannot be written.
#include "battle/data/DataSet.h"
#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"
#include "tools/common/CommandLine.h"
#include "tools/common/ToolOutput.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  const char* root = std::getenv("FIGHTCORE_ROOT");
  std::filesystem::path dir = root ? std::filesystem::path(root) / "data/sample" : std::filesystem::path("data/sample");
  tools::CommandLine cli("fc-data", "Checks battle data folders.");
  cli.app.require_subcommand(1);
  CLI::App* check = cli.app.add_subcommand(
      "check", "Decodes every base table and every role of a data folder and prints how much it holds; data faults the "
               "decoders log are warnings (exit 1), the first error names the file and the member (exit 2).");
  check->add_option("DIR", dir, "the data folder");
  check->footer(tools::kExitCodes);
  if (auto code = cli.Parse(argc, argv)) return *code;

  int warnings = 0;
  try {
    Game::Fps::ISClient = false;  // a tool: no asset lists, base tables on demand
    Game::FileTextLoader(dir).Install();
    auto warn = [&](std::string_view message) {
      ++warnings;
      std::fprintf(stderr, "warning: %.*s\n", int(message.size()), message.data());
    };
    Game::Fps::instance().ErrorLogDele = warn;
    Game::Fps::instance().LogDele = warn;
    Game::RoleJsonDataCache cache;
    Game::DataSetSummary s = Game::DecodeDataSet(cache);
    std::printf("%s\n", dir.string().c_str());
    std::printf("heroes: %zu\nroles: %zu\nacts: %zu\nframes: %zu (%zu with data)\nhit rows: %zu\nthrown objects: %zu\n",
                s.heroes, s.roles, s.acts, s.frames, s.frameRecords, s.hitRows, s.thrownObjects);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "data check: %s\n", e.what());
    return 2;
  }
  if (warnings > 0) {
    std::fprintf(stderr, "data check: %d data fault%s logged\n", warnings, warnings == 1 ? "" : "s");
    return tools::Finish("data check", 1);
  }
  return tools::Finish("data check", 0);
}
