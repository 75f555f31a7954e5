/*
 * Answers platform questions, formats times and errors, hands AES work to Crypto, converts between
 * DateTime and Unix seconds, and parses colours. The local epoch is obtained in two ways: the
 * public conversions compute it on each call, while dtStart keeps the first value in a
 * function-local static until it is reset. Apart from that cached start, nothing here holds state.
 */
#include "app/utils/UtilityCore.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/format/Format.h"
#include "app/utils/Crypto.h"
#include "app/utils/NumberParse.h"
#include "engine/Runtime.h"

namespace App {
namespace {

// Without a running engine this gives Other, so the four platform questions below are all false
// instead of touching a runtime that does not exist.
Engine::Platform CurrentPlatform() {
  return Engine::Runtime::Exists() ? Engine::Runtime::Current().application().GetPlatform() : Engine::Platform::Other;
}

std::optional<DateTime>& Start() {
  static std::optional<DateTime> start;
  return start;
}

}  // namespace

bool UtilityCore::Windows() { return CurrentPlatform() == Engine::Platform::Windows; }
bool UtilityCore::OSX() { return CurrentPlatform() == Engine::Platform::OSX; }
bool UtilityCore::iPhone() { return CurrentPlatform() == Engine::Platform::IPhone; }
bool UtilityCore::Android() { return CurrentPlatform() == Engine::Platform::Android; }

std::string UtilityCore::FormatException(std::string_view message, std::string_view source) {
  // For a source of one character size() - 2 would wrap around, so it is cut to nothing; "main:1"
  // becomes "main".
  std::string where = source.empty() ? std::string("<no source>") : std::string(source.substr(0, source.size() >= 2 ? source.size() - 2 : 0));
  return std::string(message) + "\nLua (at " + where + ")";
}

std::optional<std::vector<std::uint8_t>> UtilityCore::AESEncrypt(std::span<const std::uint8_t> data, std::string_view key,
                                                                 std::string_view vector) {
  return Crypto::AESEncrypt(data, key, vector);
}

std::optional<std::vector<std::uint8_t>> UtilityCore::AESDecrypt(std::span<const std::uint8_t> data, std::string_view key,
                                                                 std::string_view vector) {
  return Crypto::AESDecrypt(data, key, vector);
}

std::int64_t UtilityCore::GetTimeStamp(bool bflag) {
  DateTime now = DateTime::UtcNow();
  DateTime epoch = DateTime::FromParts(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  // Dividing in double lets the rounding see the fraction: 2.5 seconds gives 2 and 3.5 gives 4.
  double ticks = static_cast<double>(now.ticks - epoch.ticks);
  return RoundHalfEven(bflag ? ticks / DateTime::kTicksPerSecond : ticks / 10'000);
}

std::string UtilityCore::GetSecondString(int second) const {
  return Format("{0:D2}:{1:D2}:{2:D2}", second / 3600, second % 3600 / 60, second % 60);
}

DateTime UtilityCore::ConvertIntDateTime(double d) { return DateTime::LocalEpoch().AddSeconds(d); }

double UtilityCore::ConvertDateTimeInt(const DateTime& time) { return time.SecondsSince(DateTime::LocalEpoch()); }

std::int64_t UtilityCore::DateTimeToUnixTimestamp(const DateTime& dateTime) {
  return RoundHalfEven(dateTime.SecondsSince(DateTime::FromParts(1970, 1, 1, 0, 0, 0, dateTime.kind)));
}

DateTime UtilityCore::UnixTimestampToDateTime(const DateTime& target, std::int64_t timestamp) {
  return DateTime::FromParts(1970, 1, 1, 0, 0, 0, target.kind).AddSeconds(static_cast<double>(timestamp));
}

Color UtilityCore::StringToColor(std::string_view color) {
  std::size_t start = color.find_first_not_of('#');
  // Letters g to z drop out before the length is tested, so they affect which form applies:
  // "#redfox" shrinks to "edf" and is read as ee, dd, ff, while "#" alone leaves nothing and ends
  // up white.
  std::string text;
  for (char c : color.substr(start == std::string_view::npos ? color.size() : start)) {
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'g' && lower <= 'z') continue;
    text += lower;
  }
  int r, g, b;
  if (text.size() == 6) {
    r = ParseHex(text.substr(0, 2));
    g = ParseHex(text.substr(2, 2));
    b = ParseHex(text.substr(4, 2));
  } else if (text.size() == 3) {
    r = ParseHex(std::string(2, text[0]));
    g = ParseHex(std::string(2, text[1]));
    b = ParseHex(std::string(2, text[2]));
  } else {
    return Color{1, 1, 1, 1};
  }
  return Color{static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0), 1};
}

void UtilityCore::removeAllChild(Engine::SceneObject& tran) {
  // Counting upwards works only because Destroy takes effect later; if children left at once, the
  // indexes would shift and every second one would be missed.
  for (int i = 0; i < tran.ChildCount(); ++i) tran.runtime().Destroy(tran.Child(i));
}

const DateTime& UtilityCore::dtStart() {
  // The returned reference points into the cached optional, so it must not be kept across
  // ResetStartForTests.
  if (!Start()) Start() = DateTime::LocalEpoch();
  return *Start();
}

void UtilityCore::ResetStartForTests() { Start().reset(); }

}  // namespace App
