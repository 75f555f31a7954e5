/*
 * Hands errors to Sink when one is set, otherwise to the engine log; warnings go to the log either
 * way.
 */
#include "assets/AssetsLog.h"

#include "engine/Log.h"

namespace Game {

void AssetsLog::Error(std::string_view message, ErrorType type, bool withStack) {
  if (Sink) {
    Sink(message, type, withStack);
    return;
  }
  Engine::Log::Write(Engine::LogLevel::Error, message, withStack ? Engine::CallStack(1) : std::string());
}

void AssetsLog::Warning(std::string_view message) { Engine::Log::Warning(message); }

}  // namespace Game
