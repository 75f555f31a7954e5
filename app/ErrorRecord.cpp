/*
 * Passes each error record to the one installed hook, or else writes its text to the engine log,
 * without the type and stack flag.
 */
#include "app/ErrorRecord.h"

#include <string>
#include <utility>

#include "engine/Log.h"

namespace App {
namespace {
ErrorRecordHook& Hook() {
  static ErrorRecordHook hook;
  return hook;
}
}  // namespace

ErrorRecordHook SetErrorRecordHook(ErrorRecordHook hook) { return std::exchange(Hook(), std::move(hook)); }

void RecordError(ErrorType type, bool withStack, std::string_view text) {
  if (Hook()) return Hook()(type, withStack, text);
  Engine::Log::Error(text);
}

}  // namespace App
