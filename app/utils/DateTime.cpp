/*
 * Converts between tick counts and calendar fields, and formats them. A tick count is split into
 * whole days, which std::chrono turns into a date, and a remainder that gives the clock fields.
 * The constructors go the other way, moving days counted from 1970 to the year 1 origin. The kind
 * is only carried along and never changes the arithmetic.
 */
#include "app/utils/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "app/format/Format.h"

namespace App {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;

// Whole days since year 1 are moved to chrono's 1970 origin: 0 ticks gives day -719162, which is
// 0001-01-01.
std::chrono::year_month_day Date(std::int64_t ticks) {
  std::int64_t days = ticks / (DateTime::kTicksPerSecond * 86400) - kEpochDays;
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

std::int64_t TimeOfDay(std::int64_t ticks) { return ticks % (DateTime::kTicksPerSecond * 86400); }

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  using namespace std::chrono;
  sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                 std::chrono::day{static_cast<unsigned>(day)}};
  std::int64_t days = date.time_since_epoch().count() + kEpochDays;
  // days is 64-bit, so the large product does not overflow an int. The clock parts are simply
  // added: hour 24 lands on the next midnight.
  return {(days * 86400 + hour * 3600 + minute * 60 + second) * kTicksPerSecond, kind};
}

DateTime DateTime::UtcNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // The ratio makes one unit a ten-millionth of a second, exactly one tick.
  std::int64_t units = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now).count();
  return {units + kEpochDays * 86400 * kTicksPerSecond, DateTimeKind::Utc};
}

// tzset comes first because localtime_r is not required to read TZ itself.
DateTime DateTime::LocalEpoch() {
  ::tzset();
  std::time_t zero = 0;
  std::tm local{};
  ::localtime_r(&zero, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                   DateTimeKind::Local);
}

// Rounds to the nearest tick and keeps the kind: 1.5 seconds adds 15,000,000 ticks.
DateTime DateTime::AddSeconds(double seconds) const {
  return {ticks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)), kind};
}

int DateTime::Year() const { return static_cast<int>(Date(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Date(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Date(ticks).day())); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(ticks) / (kTicksPerSecond * 3600)); }
// Minutes since midnight, then the part within the hour: 13:45 is 825, and 825 % 60 is 45.
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(ticks) / (kTicksPerSecond * 60) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(ticks) / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay(ticks) / 10'000 % 1000); }

std::string DateTime::ToString(std::string_view pattern) const {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    // A run of the same character is handled as one field, so "yyyy" is a single year of width 4.
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    int n = static_cast<int>(run);
    switch (c) {
      case 'y': out += n <= 2 ? FormatInteger(Year() % 100, n) : FormatInteger(Year(), n); break;
      case 'M': out += FormatInteger(Month(), std::min(n, 2)); break;
      case 'd': out += FormatInteger(Day(), std::min(n, 2)); break;
      case 'H': out += FormatInteger(Hour(), std::min(n, 2)); break;
      // Twelve-hour clock: hours 0 and 12 both show as 12, and 15 shows as 3.
      case 'h': out += FormatInteger(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2)); break;
      case 'm': out += FormatInteger(Minute(), std::min(n, 2)); break;
      case 's': out += FormatInteger(Second(), std::min(n, 2)); break;
      // Keeps the leading n of the seven fraction digits, cutting without rounding: 1,234,567
      // ticks with "fff" is divided by 10^4 and gives 123.
      case 'f': out += FormatInteger(static_cast<int>(TimeOfDay(ticks) % kTicksPerSecond / static_cast<std::int64_t>(std::pow(10, 7 - std::min(n, 7)))), std::min(n, 7)); break;
      case 't': out += n == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM"); break;
      case '\'':
      case '"': {
        // An unclosed quote takes the rest of the pattern as literal text. i is set here, so the
        // shared step after the switch is skipped.
        std::size_t close = pattern.find(c, i + 1);
        std::size_t end = close == std::string_view::npos ? pattern.size() : close;
        out += pattern.substr(i + 1, end - i - 1);
        i = close == std::string_view::npos ? pattern.size() : close + 1;
        continue;
      }
      case '\\':
        // A backslash at the very end adds nothing, and the step of 2 then ends the loop.
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        i += 2;
        continue;
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

}  // namespace App
