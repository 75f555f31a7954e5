/*
 * Translates between channel types and their exact names through one table.
 */
#include "platform/channel/ChannelType.h"

#include <array>

namespace GameChannel {

namespace {
// The index is the enum value: "Steam" at index 5 is ChannelType::Steam. A new type needs its name
// at the matching position.
constexpr std::array<std::string_view, 10> kNames = {"TapTap", "QuorvelTest", "Test", "AppStore", "Google",
                                                     "Steam", "GoogleOverSea", "AppStoreOverSea", "AppStoreCN", "GoogleCN"};
}

std::string_view ChannelTypeName(ChannelType type) {
  // A negative value becomes a huge index, so the one range check below covers it too.
  auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<ChannelType> ParseChannelType(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<ChannelType>(i);
  return std::nullopt;
}

}  // namespace GameChannel
