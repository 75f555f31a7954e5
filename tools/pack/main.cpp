// fc-pack build SRC_DIR OUT_DIR [--package NAME] [--key HEX]: packs, manifest, path map, MD5 and
// size lists from a folder tree (see PackBuilder.h). fc-pack check OUT_DIR [--package NAME]
// [--key HEX]: reads everything back through the runtime reader. Exit 0 when it holds, 1 with the
// faults found, 2 on bad input or usage.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packs/PackFormat.h"
#include "tools/pack/PackBuilder.h"

namespace {

int Usage(const char* why = nullptr) {
  if (why) std::fprintf(stderr, "pack: %s\n", why);
  std::fprintf(stderr,
               "usage: fightcore pack build SRC_DIR OUT_DIR [--package NAME] [--key HEX]\n"
               "       fightcore pack check OUT_DIR [--package NAME] [--key HEX]\n"
               "  --package NAME  the manifest pack's name (default fightcore)\n"
               "  --key HEX       the 32-digit pack offset key (default: the built-in setting)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (args[0] == "--help" || args[0] == "-h") {
    Usage();
    return 0;
  }
  std::string package = "fightcore";
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help") {
      Usage();
      return 0;
    }
    if (args[i] == "--package" || args[i] == "--key") {
      if (i + 1 >= args.size()) return Usage("missing value");
      if (args[i] == "--package") {
        package = args[++i];
      } else {
        Engine::Packs::EncryptKey key;
        if (!Engine::Packs::ParseEncryptKey(args[++i], key)) return Usage("--key takes 32 hexadecimal digits");
        Engine::Packs::SetEncryptKey(key);
      }
    } else if (args[i].starts_with("--")) {
      return Usage(("unknown option " + args[i]).c_str());
    } else {
      positional.push_back(args[i]);
    }
  }
  auto progress = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  try {
    if (positional.size() == 3 && positional[0] == "build") {
      const auto result = PackTool::Build(positional[1], positional[2], package, progress);
      std::printf("%zu packs, %zu assets, manifest %s\n", result.packs.size(), result.assets, package.c_str());
      return 0;
    }
    if (positional.size() == 2 && positional[0] == "check") {
      const auto faults = PackTool::Check(positional[1], package, progress);
      for (const auto& f : faults) std::printf("%s\n", f.c_str());
      if (!faults.empty()) {
        std::fprintf(stderr, "pack check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
        return 1;
      }
      std::printf("ok\n");
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pack: %s\n", e.what());
    return 2;
  }
  return Usage();
}
