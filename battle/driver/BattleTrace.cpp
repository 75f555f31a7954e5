/*
 * Prints the state of every battle object as plain text, one line per logic frame, with
 * AppendTraceLine building the line and TraceInto hooking it to the driver.
 */
#include "battle/driver/BattleTrace.h"

#include <charconv>

namespace Game {
namespace {

template <class T>
void Number(std::string& out, T value) {
  // Room for any 64-bit integer with its sign, which takes 20 characters at most.
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

}  // namespace

void AppendTraceLine(const GameManager& manager, std::string& out) {
  const GameData& data = *manager.gameData;
  Number(out, manager.curFrameCount - 1);
  out += ' ';
  Number(out, data.resultState);
  for (const auto& obj : data.lsGameObj) {
    const GameObjPropery& p = obj->gameObjPropery;
    out += " | ";
    Number(out, p.uniqueID);
    out += ' ';
    out += p.sActName;
    out += ' ';
    Number(out, p.actIndex);
    out += ' ';
    Number(out, p.pos.x);
    out += ' ';
    Number(out, p.pos.y);
    out += ' ';
    Number(out, p.life);
    out += ' ';
    Number(out, p.power);
    out += ' ';
    Number(out, p.energy);
    out += ' ';
    Number(out, p._stopFrame);
  }
  out += '\n';
}

HandlerId TraceInto(GameManager& manager, std::string& out) {
  // framelogicEx is raised after the result is judged, so the last line already shows the final
  // result.
  return manager.framelogicEx.Add([&manager, &out] { AppendTraceLine(manager, out); });
}

}  // namespace Game
