#pragma once
// What the input producers need of the layers above them, installed at start-up.
#include <functional>
#include <string>

namespace Game {

struct InputHooks {
  // The scripts' named function PostEvent(name, content). The script host installs it once the
  // named Lua functions are bound; while it is empty nothing is posted. A script error raised in it
  // reaches the producer's caller.
  static inline std::function<void(const std::string& name, const std::string& content)> PostEvent;
};

}  // namespace Game
