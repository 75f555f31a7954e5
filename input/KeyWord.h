#pragma once
// The word a device producer builds each frame: game key i in bits 2i and 2i+1, as a KeyState.
// Only the first 15 entries of a binding list are read. A key released this frame reads Up even
// when it also went down in this frame; a key pressed this frame reads Down, and in guide mode keys
// 0 to 3 post the guide event "EVENT_FIGHT_INPUT" with "D", "A", "W" or "S", in key order.
#include <cstddef>
#include <cstdint>

namespace Game {

inline constexpr std::size_t kWordKeys = 15;

struct KeyReading {
  bool released;  // came up this frame
  bool pressed;   // went down this frame
  bool held;
};

// The KeyState of one key from its reading; posts the guide event for a press of keys 0 to 3.
int KeyWordState(const KeyReading& reading, std::size_t key, bool guide);
// The guide event of a press of key 0 to 3 (nothing for other keys, or without the hook).
void PostGuideEvent(std::size_t key);

// read(i) gives the reading of entry i.
template <class Read>
std::uint32_t BuildKeyWord(std::size_t entries, bool guide, Read&& read) {
  std::uint32_t word = 0;
  std::size_t count = entries < kWordKeys ? entries : kWordKeys;
  for (std::size_t i = 0; i < count; ++i) {
    word |= static_cast<std::uint32_t>(KeyWordState(read(i), i, guide)) << (2 * i);
  }
  return word;
}

}  // namespace Game
