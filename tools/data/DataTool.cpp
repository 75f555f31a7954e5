// fc-data check [DIR]: decodes every base table and every role of a data folder (default
// data/sample) and prints a short summary. Exit 0 when it decodes cleanly, 1 when it decodes but
// the decoders logged data faults (printed as warnings), 2 with the first error (naming the file
// and the member), on bad usage, or when the summary cannot be written.
#include "battle/data/DataSet.h"
#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"
#include "tools/common/ToolOutput.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: fightcore data check [DIR]   (DIR defaults to data/sample)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) != "check" || argc > 3) return Usage();
  std::filesystem::path dir;
  if (argc == 3) {
    dir = argv[2];
  } else {
    const char* root = std::getenv("FIGHTCORE_ROOT");
    dir = root ? std::filesystem::path(root) / "data/sample" : std::filesystem::path("data/sample");
  }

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
