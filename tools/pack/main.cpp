// fc-pack build SRC_DIR OUT_DIR [--package NAME] [--key HEX] (--help for the options): packs, manifest, path map, MD5 and
// size lists from a folder tree (see PackBuilder.h). fc-pack check OUT_DIR [--package NAME]
// [--key HEX]: reads everything back through the runtime reader. Exit 0 when it holds, 1 with the
// faults found, 2 on bad input or usage.
#include <cstdio>
#include <string>

#include "engine/packs/PackFormat.h"
#include "tools/common/CommandLine.h"
#include "tools/pack/PackBuilder.h"

int main(int argc, char** argv) {
  std::string package = "fightcore", source, out, keyText;
  tools::CommandLine cli("fc-pack", "Builds the app's pack files from a folder tree, or checks built ones.");
  cli.app.require_subcommand(1);
  auto keyCheck = CLI::Validator(
      [](std::string& text) -> std::string {
        Engine::Packs::EncryptKey key;
        if (!Engine::Packs::ParseEncryptKey(text, key)) return "--key takes 32 hexadecimal digits";
        Engine::Packs::SetEncryptKey(key);
        return "";
      },
      "", "key");
  auto common = [&](CLI::App* sub) {
    sub->add_option("--package", package, "the manifest pack's name")->type_name("NAME");
    sub->add_option("--key", keyText, "the 32-digit pack offset key (default: the built-in setting)")->type_name("HEX")->check(keyCheck);
    sub->footer(tools::kExitCodes);
  };
  CLI::App* build = cli.app.add_subcommand(
      "build", "Turns a folder tree of package paths into packs, the manifest pack, the path map pack and the MD5 and "
               "size lists.");
  build->add_option("SRC_DIR", source, "the folder tree")->required();
  build->add_option("OUT_DIR", out, "where the packs go")->required();
  common(build);
  CLI::App* check = cli.app.add_subcommand("check", "Reads built packs back through the runtime reader and checks "
                                                    "hashes, MD5s, sizes and the map (exit 1 with the faults).");
  check->add_option("OUT_DIR", out, "the built packs")->required();
  common(check);
  if (auto code = cli.Parse(argc, argv)) return *code;

  auto progress = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  try {
    if (build->parsed()) {
      const auto result = PackTool::Build(source, out, package, progress);
      std::printf("%zu packs, %zu assets, manifest %s\n", result.packs.size(), result.assets, package.c_str());
      return 0;
    }
    const auto faults = PackTool::Check(out, package, progress);
    for (const auto& f : faults) std::printf("%s\n", f.c_str());
    if (!faults.empty()) {
      std::fprintf(stderr, "pack check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
      return 1;
    }
    std::printf("ok\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fc-pack: %s\n", e.what());
    return 2;
  }
}
