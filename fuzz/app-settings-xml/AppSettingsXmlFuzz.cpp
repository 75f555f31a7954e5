// Arbitrary bytes as the build configuration XML and as an XML key-value file: no crash, the
// configuration's flags stay readable, the key-value file either loads or raises its error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/files/XMLManager.h"
#include "app/settings/LGameConfig.h"
#include "app/utils/NumberParse.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (Engine::Log::SetConsole(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  App::LGameConfig& config = App::LGameConfig::GetInstance();
  config.Read(text);
  (void)(config.isDebug || config.SERVER_ADDRESS_IP.empty());

  // One file a process, removed when it ends.
  static const struct Scratch {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fightcore-fuzz-xml-" + std::to_string(::getpid()) + ".xml");
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } scratch;
  const std::filesystem::path& file = scratch.path;
  std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  try {
    App::XMLManager& xml = App::XMLManager::Load(file.string(), true);
    xml.Foreach([](const std::string&, const std::string&) {});
    (void)xml.GetString("a");
    (void)xml.GetBool("b", true);
    try {
      (void)xml.GetIntSum();
    } catch (const App::ParseError&) {
    }
  } catch (const App::XMLManager::Error&) {
  }
  return 0;
}
