/*
 * Finds an act's hit row by its joined name, built on the stack when short.
 */
#include "battle/data/HitData.h"

#include <charconv>
#include <cstring>

namespace Game {

const HitData* FindHitData(const HitTable& table, std::string_view act, int n) {
  char key[128];
  // 100 characters, the "_" and an int's 11 at most stay within 128.
  if (act.size() <= 100) {
    std::memcpy(key, act.data(), act.size());
    char* at = key + act.size();
    *at++ = '_';
    at = std::to_chars(at, key + sizeof key, n).ptr;
    return table.find(std::string_view(key, std::size_t(at - key)));
  }
  return table.find(std::string(act) + "_" + std::to_string(n));
}

}  // namespace Game
