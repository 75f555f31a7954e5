#pragma once
// A parameter record held for editing. In the app it is a scene component; the battle side keeps
// no engine types, so here it is the record and the one thing the component does: when it starts
// it takes a fresh record with the constructor's values. No other code reads it.
#include "battle/ai/AIArgs.h"

namespace Game {

struct AIConfig {
  AIArgs args;

  void Start() { args = AIArgs(); }
};

}  // namespace Game
