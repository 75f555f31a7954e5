#pragma once
// Error records for upload, reached through a hook: the logger of the scripting services installs
// it at start-up. Until then (and in tools) a record is written to the engine's log as an error.
#include <functional>
#include <string_view>

namespace App {

enum class ErrorType { Network = 1, Lua = 2, Assets = 3, Other = 4 };

using ErrorRecordHook = std::function<void(ErrorType type, bool withStack, std::string_view text)>;

// Installs the hook (an empty one restores the default) and returns the previous one.
ErrorRecordHook SetErrorRecordHook(ErrorRecordHook hook);
void RecordError(ErrorType type, bool withStack, std::string_view text);

}  // namespace App
