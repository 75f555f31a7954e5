#pragma once
// The kinds of move-table rows: the row's "fun" text maps to one of these values, which the
// scripts may change.
#include <string_view>

namespace Game {

struct KeyFun {
  static inline int Double = 1;     // press, second press within the window
  static inline int Action = 2;     // press of the key
  static inline int TwoKey = 3;     // press of the last key while the others are down
  static inline int SericeKey = 4;  // press of the last key after the earlier ones in order
  static inline int Up = 11;        // release of the key

  static int GetIntValue(std::string_view fun) {
    if (fun == "Double") return Double;
    if (fun == "TwoKey") return TwoKey;
    if (fun == "SericeKey") return SericeKey;
    if (fun == "Up") return Up;
    return Action;
  }
};

}  // namespace Game
