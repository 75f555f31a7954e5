#pragma once
// The error a script run raises in C++: the Lua message and, when known, the Lua traceback.
#include <stdexcept>
#include <string>

namespace Script {

class LuaException : public std::runtime_error {
 public:
  LuaException(const std::string& message, std::string traceback = {})
      : std::runtime_error(message), traceback_(std::move(traceback)) {}
  const std::string& Traceback() const { return traceback_; }

 private:
  std::string traceback_;
};

}  // namespace Script
