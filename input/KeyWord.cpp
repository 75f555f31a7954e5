/*
 * Reduces the three readings of a key to one KeyState by fixed priority: release, then press, then
 * hold. Only the press branch can post the guide event.
 */
#include "input/KeyWord.h"

#include <string>

#include "battle/keys/KeyState.h"
#include "input/InputHooks.h"

namespace Game {
namespace {

const std::string kGuideEvent = "EVENT_FIGHT_INPUT";
const std::string kGuideContent[] = {"D", "A", "W", "S"};

}  // namespace

void PostGuideEvent(std::size_t key) {
  // The bound protects the four-entry array, and calling an empty std::function would throw.
  if (key < 4 && InputHooks::PostEvent) InputHooks::PostEvent(kGuideEvent, kGuideContent[key]);
}

int KeyWordState(const KeyReading& reading, std::size_t key, bool guide) {
  if (reading.released) return KeyState::Up;
  if (reading.pressed) {
    if (guide) PostGuideEvent(key);
    return KeyState::Down;
  }
  return reading.held ? KeyState::Downed : KeyState::Uped;
}

}  // namespace Game
