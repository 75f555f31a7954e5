// fc-lua: runs a Lua script in a fresh host environment, headless, with the core's bindings and
// the two built-in modules, then runs frames so that its Update, LateUpdate and FixedUpdate run.
//   fc-lua FILE [--packs DIR] [--frames N]
// --packs: a folder laid out like the packs' content (scripts under Lua/...), so require finds
// them. Exit 0; 1 when the script fails (the message and traceback on standard error); 2 on bad
// usage or an unreadable file.
#include <cstdlib>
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

namespace {

int Usage(const std::string& why) {
  if (!why.empty()) std::cerr << "fc-lua: " << why << "\n";
  std::cerr << "usage: fc-lua FILE [--packs DIR] [--frames N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file, packs;
  long frames = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: fc-lua FILE [--packs DIR] [--frames N]\n"
                   "Runs FILE in a fresh Lua host environment (bindings, rapidjson, pb), then N frames.\n";
      return 0;
    }
    if ((arg == "--packs" || arg == "--frames") && i + 1 >= argc) return Usage(arg + " needs a value");
    if (arg == "--packs") {
      packs = argv[++i];
    } else if (arg == "--frames") {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end || frames < 0 || frames > 100'000'000) return Usage("--frames takes a count");
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (file.empty()) {
      file = arg;
    } else {
      return Usage("one script file only");
    }
  }
  if (file.empty()) return Usage("no script file");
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
    Script::LuaHostManager::assets = {};
  }
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("fc-lua-" + std::to_string(::getpid())), ignored);
  return status;
}
