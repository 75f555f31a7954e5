#pragma once
// Where the asset code records its errors. The app's error-record service (which stores them
// by type and uploads them) sits above this module: it installs itself in Sink at start-up. Until
// then a record goes to the engine log as an error (with the caller's stack when asked).
#include <functional>
#include <string_view>

namespace Game {

enum class ErrorType { Network = 1, Assets = 3, Other = 4 };

struct AssetsLog {
  using SinkFunction = std::function<void(std::string_view message, ErrorType type, bool withStack)>;
  static inline SinkFunction Sink;
  static void Error(std::string_view message, ErrorType type, bool withStack = true);
  static void Warning(std::string_view message);  // the platform log
};

}  // namespace Game
