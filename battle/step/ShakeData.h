#pragma once
// One running screen shake of the battle view: the named pattern and the step reached.
#include <string>
#include <string_view>

namespace Game {

struct ShakeData {
  int index = 0;            // step reached in the pattern's offset list
  std::string sShakeName;   // a key of the shake table

  ShakeData() = default;
  explicit ShakeData(std::string_view name) : sShakeName(name) {}
};

}  // namespace Game
