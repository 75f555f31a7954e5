#pragma once
// The engine's log: lines of text with a level and, for errors, the call stack.
//
// Any thread may write. Subscribers are called on the writing thread, one line at a time (lines
// from several threads never interleave inside a subscriber), and must not block. A line written
// by a subscriber while it handles a line goes to the console only. Every line is also echoed to
// standard error unless the console is switched off.
#include "engine/Subscription.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Error, Assert, Warning, Info, Exception };

std::string_view LevelName(LogLevel level);

class Log {
 public:
  using Subscriber = std::function<void(std::string_view message, std::string_view stack, LogLevel level)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);  // with the caller's stack
  static void Exception(std::string_view message, std::string_view stack = {});
  static void Write(LogLevel level, std::string_view message, std::string_view stack);

  [[nodiscard]] static Subscription Subscribe(Subscriber subscriber);

  // Echo to standard error; on by default.
  static void SetConsole(bool on);
};

// The current call stack, one frame a line, innermost first, leaving out `skip` frames above the
// caller. The text of a frame is the platform's (a symbol when the binary exports one).
std::string CallStack(int skip = 0);

}  // namespace Engine
