// Arbitrary bytes as the language table: it loads or raises Json::Error; lookups never fail.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/localization/LocalizationManager.h"
#include "json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    App::LocalizationManager manager(text, "French");
    for (std::string_view key : {"a", "1", "key"}) {
      (void)manager.GetString(key);
      (void)manager.GetString(key, "Chinese");
    }
    for (const auto& language : manager.GetSupportLanguages()) (void)manager.GetString("a", language);
  } catch (const Json::Error&) {
  }
  return 0;
}
