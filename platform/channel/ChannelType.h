#pragma once
// The distribution channels a build can be; a channel type's name is its package name. Parsing
// takes the exact names only (letters and case as below): no numbers, no other case, no blanks.
#include <cstdint>
#include <optional>
#include <string_view>

namespace GameChannel {

enum class ChannelType : std::int32_t {
  TapTap = 0,
  QuorvelTest = 1,
  Test = 2,
  AppStore = 3,
  Google = 4,
  Steam = 5,
  GoogleOverSea = 6,
  AppStoreOverSea = 7,
  AppStoreCN = 8,
  GoogleCN = 9,
};

std::string_view ChannelTypeName(ChannelType type);
std::optional<ChannelType> ParseChannelType(std::string_view name);

// Login account kinds, passed to LoginWithType and IsSupportLogin.
struct AccType {
  static constexpr int GUEST = 1, WECHAT = 2, QQ = 3, Quorvel = 4, Tessaly = 5, Morvane = 6, GooglePlay = 7,
                       GameCenter = 8, Facebook = 9, Steam = 10, SignInApple = 11;
};

}  // namespace GameChannel
