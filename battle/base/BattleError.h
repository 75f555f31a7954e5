#pragma once
// A fault found while a battle runs or a record is replayed: inconsistent role data (a callback
// or a curve without the arguments it needs, an act a role lacks), a malformed recorded battle,
// or a battle driven in a way it cannot be (a step started from inside a step). The message says
// what and where; nothing of the battle is repaired.
#include <stdexcept>
#include <string>

namespace Game {

class BattleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Game
