#pragma once
// The overseas publisher SDK's stand-by surface: this build carries no such SDK, so every answer
// is fixed (no login, no supported login kinds, empty texts).
#include <string>

namespace GameChannel {

class TessalyHelper {
 public:
  void Init() {}
  void Login(int /*nType*/) {}
  bool IsSupportLogin(int /*nType*/) { return false; }
  // Logs "GetSupportedLoginJson:" with the (empty) answer.
  std::string GetSupportedLoginJson();
  std::string GetModuleName() { return {}; }
};

}  // namespace GameChannel
