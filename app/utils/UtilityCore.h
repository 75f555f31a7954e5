#pragma once
// The helpers that the script utilities (QVUtils) and the widget-library utilities (LUtil) both
// offer, with one rule each: both classes derive from this one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/utils/Color.h"
#include "app/utils/DateTime.h"
#include "engine/SceneObject.h"

namespace App {

class UtilityCore {
 public:
  // The platform the app runs on (the engine's).
  static bool Windows();
  static bool OSX();
  static bool iPhone();
  static bool Android();

  // "<message>\nLua (at <source less its last two characters>)"; "<no source>" for an empty source.
  static std::string FormatException(std::string_view message, std::string_view source);

  static std::optional<std::vector<std::uint8_t>> AESEncrypt(std::span<const std::uint8_t> data, std::string_view key,
                                                             std::string_view vector);
  static std::optional<std::vector<std::uint8_t>> AESDecrypt(std::span<const std::uint8_t> data, std::string_view key,
                                                             std::string_view vector);

  // Now since 1970-01-01 00:00 UTC, in seconds (true) or milliseconds, halves to even.
  static std::int64_t GetTimeStamp(bool bflag);
  // "HH:MM:SS", each part at least two digits (3725 -> "01:02:05", 100 hours -> "100:00:00").
  std::string GetSecondString(int second) const;
  // The local time of the Unix epoch (computed now) plus d seconds.
  static DateTime ConvertIntDateTime(double d);
  // Seconds from the local time of the Unix epoch to `time`.
  static double ConvertDateTimeInt(const DateTime& time);
  // Seconds since 1970-01-01 00:00 taken in dateTime's own kind (no zone conversion), halves to even.
  static std::int64_t DateTimeToUnixTimestamp(const DateTime& dateTime);
  // 1970-01-01 00:00 in target's kind plus timestamp seconds.
  static DateTime UnixTimestampToDateTime(const DateTime& target, std::int64_t timestamp);

  // "#fa0", "ffaa00" and the like: leading '#' removed, lower-cased, letters g to z deleted; six
  // hex digits are red, green, blue; three are doubled; any other length gives opaque white. A
  // character that is no hex digit raises ParseError.
  static Color StringToColor(std::string_view color);

  static std::vector<int> ints(int i) { return {i}; }
  // Destroys every child of the object (at the end of the frame).
  static void removeAllChild(Engine::SceneObject& tran);

 protected:
  // The local time of the Unix epoch, fixed when first asked for.
  static const DateTime& dtStart();

 public:
  // For tests that change the time zone: the next dtStart is taken again.
  static void ResetStartForTests();
};

}  // namespace App
