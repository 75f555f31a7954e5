// The persistent store opened on any bytes: it must read what it can, move a damaged file aside,
// and go on saving, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/Store.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fightcore-fuzz-store-" + std::to_string(::getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (Engine::Log::SetConsole(false), true);
  (void)quiet;
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  std::filesystem::path file = Folder() / "store.sqlite3";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  bool saved;
  {
    Engine::Store store(file);
    (void)store.GetInt("a");
    (void)store.GetString("b");
    store.SetString("b", "after");
    saved = store.Save();
  }
  // A value whose save returned is there when the store is opened again.
  if (saved && Engine::Store(file).GetString("b") != "after") __builtin_trap();
  std::filesystem::remove_all(Folder());  // nothing is left in the temporary folder
  return 0;
}
