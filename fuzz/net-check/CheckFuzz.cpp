// Battle-check requests as the service's main thread answers them, without sockets. The first byte
// picks the method (and whether the rest becomes a record file to check), then the "path" query
// parameter up to the first newline, then the body. Every input gets an answer that starts with
// {"code": and nothing escapes the records folder.
#include "net/check/BattleCheck.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "battle/data/BattleDataSetup.h"
#include "engine/files/Files.h"

namespace {

std::filesystem::path records;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Game::LoadServerBattleData(FIGHTCORE_SOURCE_DIR "/data/sample");
  records = std::filesystem::temp_directory_path() / ("fightcore-fuzz-check-" + std::to_string(::getpid()));
  Engine::Files::MakeFolder(records);
  Engine::Files::Copy(FIGHTCORE_SOURCE_DIR "/data/sample/records/fireball.json", records / "fireball.json");
  std::atexit([] { Engine::Files::DeleteRecursive(records); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kMethods[] = {"GET", "POST", "PUT", "DELETE"};
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  Networks::CheckRequest request;
  request.method = kMethods[data[0] & 3];
  if (data[0] & 0x80) {
    // The rest is a record's content, checked through a POST that names it.
    Engine::Files::WriteText(records / "input.json", rest);
    request.method = "POST";
    request.body = R"({"filePath": "input.json"})";
  } else {
    std::size_t newline = rest.find('\n');
    if (newline != std::string_view::npos) {
      request.queryPath = std::string(rest.substr(0, newline));
      rest.remove_prefix(newline + 1);
    }
    request.body = std::string(rest);
  }
  std::string answer = Networks::BattleCheck(records).Answer(request);
  if (!answer.starts_with("{\"code\":")) std::abort();
  return 0;
}
