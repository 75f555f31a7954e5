#pragma once
// The trace of a battle: one line per logic frame with the state that decides it, the basis of
// the golden tests of recorded battles:
//   <logic frame> <result> | <id> <act> <frame index> <x> <y> <life> <power> <energy> <hit-stop> | ...
// one group per battle object in list order.
#include "battle/driver/GameManager.h"

#include <string>

namespace Game {

// Appends the line of the logic frame just run (curFrameCount - 1) and a newline.
void AppendTraceLine(const GameManager& manager, std::string& out);

// Subscribes a writer of every logic frame's line to the driver's framelogicEx; returns the handler
// id. The text must outlive the subscription.
HandlerId TraceInto(GameManager& manager, std::string& out);

}  // namespace Game
