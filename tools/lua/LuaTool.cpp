// fc-lua: runs a Lua script in a fresh host environment, headless, with the core's bindings and
// the two built-in modules, then runs frames so that its Update, LateUpdate and FixedUpdate run.
//   fc-lua FILE [--packs DIR] [--frames N]   (--help for the options)
// --packs: a folder laid out like the packs' content (scripts under Lua/...), so require finds
// them. Exit 0; 1 when the script fails (the message and traceback on standard error); 2 on bad
// usage or an unreadable file.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/QVNativeCallLua.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "script/FolderAssetCache.h"
#include "script/LuaHostManager.h"
#include "script/LuaUpdater.h"
#include "tools/common/CommandLine.h"

int main(int argc, char** argv) {
  std::string file, packs;
  long frames = 0;
  tools::CommandLine cli("fc-lua", "Runs a Lua script in a fresh host environment (bindings, rapidjson, pb), headless, "
                                   "then N frames so that its Update, LateUpdate and FixedUpdate run.");
  cli.app.add_option("FILE", file, "the script")->required();
  cli.app.add_option("--packs", packs, "a folder laid out like the packs' content (scripts under Lua/)")->type_name("DIR");
  cli.app.add_option("--frames", frames, "how many frames to run after the script")
      ->type_name("N")
      ->check(tools::kWholeNumber)
      ->check(CLI::Range(0L, 100'000'000L));
  if (auto code = cli.Parse(argc, argv)) return *code;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "fc-lua: cannot read " << file << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();

  auto clock = std::make_unique<Engine::ManualClock>();
  Engine::RuntimeOptions options;
  options.clock = std::move(clock);
  options.dataRoot = std::filesystem::temp_directory_path() / ("fc-lua-" + std::to_string(::getpid()));
  int status = 0;
  {
    Engine::Runtime runtime(std::move(options));
    std::unique_ptr<Script::FolderAssetCache> cache;
    if (!packs.empty()) {
      cache = std::make_unique<Script::FolderAssetCache>(packs);
      std::cerr << "fc-lua: " << cache->LoadAll("Lua/") << " script(s) under " << packs << "\n";
      Script::LuaHostManager::assets = cache->Lookups();
    }
    Script::LuaHostManager& host = Script::LuaHostManager::Instance();
    try {
      host.GetLuaEnv()->DoString(text.str(), "@" + file);
      auto& updater = host.sceneObject().AddComponent<Script::LuaUpdater>();
      updater.OnInit(*host.GetLuaEnv());
      for (long frame = 0; frame < frames; ++frame) runtime.RunFrame();
    } catch (const Script::LuaException& e) {
      std::cerr << "fc-lua: " << e.what() << "\n" << e.Traceback() << "\n";
      status = 1;
    }
    App::QVNativeCallLua::Depose();
    Script::LuaHostManager::assets = Script::PackAssets();
  }
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("fc-lua-" + std::to_string(::getpid())), ignored);
  return status;
}
