#pragma once
// Where the network code writes its console lines and records its network errors. Standard
// error until the app points it at its logger; callable from any thread.
#include <functional>
#include <string_view>

namespace Networks::NetLog {

enum class Kind { Console, Error };
using Sink = std::function<void(Kind kind, std::string_view text)>;

// Replaces the sink (empty: standard error again).
void SetSink(Sink sink);
void Console(std::string_view line);
void Error(std::string_view text);

}  // namespace Networks::NetLog
